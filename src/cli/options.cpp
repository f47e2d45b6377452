/*
 * Maps a Command to the alternative of Options at the same index, and finds the file operands
 * inside whichever alternative is held. Both the mapping here and commandOf rest on the enum and
 * the variant keeping one order, which is checked at compile time.
 */
#include "cli/options.h"

#include <type_traits>
#include <utility>

namespace logowerk::cli {
namespace {

// Command names the alternatives of Options in their order.
template <Command C, typename T>
constexpr bool Holds =
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(C), Options>, T>;
// The size check also stops the build when Options gains an alternative past Thumbnail's.
static_assert(Holds<Command::Help, HelpOptions> && Holds<Command::Version, VersionOptions> &&
              Holds<Command::Bmp2Epa, Bmp2EpaOptions> && Holds<Command::Epa2Bmp, Epa2BmpOptions> &&
              Holds<Command::Render, RenderOptions> && Holds<Command::Info, InfoOptions> &&
              Holds<Command::Import, ImportOptions> && Holds<Command::Extract, ExtractOptions> &&
              Holds<Command::Insert, InsertOptions> &&
              Holds<Command::Thumbnail, ThumbnailOptions> &&
              std::variant_size_v<Options> == static_cast<std::size_t>(Command::Thumbnail) + 1);

} // namespace

Options defaultOptions(Command command) {
    // emplace needs its index at compile time, so the fold compares command with every index and
    // emplaces at the one that matches: Render is 4, so RenderOptions replaces the initial
    // HelpOptions.
    return [command]<std::size_t... Index>(std::index_sequence<Index...>) {
        Options options;
        ((static_cast<std::size_t>(command) == Index ? (options.emplace<Index>(), 0) : 0), ...);
        return options;
    }
    (std::make_index_sequence<std::variant_size_v<Options>>{});
}

// as_const picks the const overload; without it this would call itself forever.
FileOperands* fileOperands(Options& options) {
    return const_cast<FileOperands*>(fileOperands(std::as_const(options)));
}

// The pointer leads into options and dangles once another alternative is put there.
const FileOperands* fileOperands(const Options& options) {
    if (const auto* bmp2epa = std::get_if<Bmp2EpaOptions>(&options))
        return &bmp2epa->files;
    if (const auto* epa2bmp = std::get_if<Epa2BmpOptions>(&options))
        return &epa2bmp->files;
    if (const auto* render = std::get_if<RenderOptions>(&options))
        return &render->files;
    return nullptr;
}

} // namespace logowerk::cli
