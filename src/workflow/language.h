#pragma once
// The two languages of the program's texts.

namespace logowerk {

// German while the Deutsch button is selected, English otherwise.
enum class Language { German, English };

} // namespace logowerk
