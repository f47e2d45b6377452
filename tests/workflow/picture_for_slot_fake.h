#pragma once
// A scripted picture side for the BIOS menu's pictures: answers queued up front, every request
// recorded.

#include "workflow/picture_for_slot.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace logowerk::testing {

class ScriptedPictureForSlot : public PictureForSlotPort {
  public:
    struct Request {
        std::vector<std::uint8_t> bytes; // the picture, or the logo to fit
        SlotTarget target;               // for a copy to fit: kind and room alone
    };
    std::deque<SlotPictureOutcome> outcomes;
    std::vector<Request> dialogs; // importPictureForSlot
    std::vector<Request> copies;  // fitLogoCopy

    SlotPictureOutcome importPictureForSlot(std::span<const std::uint8_t> bytes, Language,
                                            const SlotTarget& target) override {
        dialogs.push_back({{bytes.begin(), bytes.end()}, target});
        return next("import dialog");
    }
    SlotPictureOutcome fitLogoCopy(std::span<const std::uint8_t> logo, bios::SlotKind kind,
                                   std::size_t room) override {
        copies.push_back({{logo.begin(), logo.end()}, {{}, kind, std::nullopt, room}});
        return next("simplified copy");
    }

  private:
    SlotPictureOutcome next(const char* what) {
        if (outcomes.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return {};
        }
        SlotPictureOutcome outcome = outcomes.front();
        outcomes.pop_front();
        return outcome;
    }
};

} // namespace logowerk::testing
