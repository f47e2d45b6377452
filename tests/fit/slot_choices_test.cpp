// What a picture for a slot is made as by default: the kind and size of what the slot holds.
#include "bios/image_slots.h"
#include "editor/view_geometry.h"
#include "fit/slot_choices.h"

#include <gtest/gtest.h>

namespace logowerk::fit {
namespace {

// Builds slots by hand and checks the choices that choicesForSlot derives from a slot's kind and
// module. slotHolding adds a module only when it is given a logo or a picture, so passing neither
// makes an empty slot. Each row of the table names such a slot with the target, sizes and colours
// expected for it, and the loop passes its kind and module on together with the same starting
// choices, so that a row shows both what the slot decides and what it leaves alone.
bios::SlotInfo slotHolding(bios::SlotKind kind, std::optional<LogoVariant> logo,
                           std::optional<bios::PictureShape> picture) {
    bios::SlotInfo slot;
    slot.kind = kind;
    slot.canTake = true;
    if (logo || picture) {
        bios::BiosModule module;
        module.condition = bios::ModuleCondition::Intact;
        module.logo = logo;
        module.awbm = picture.has_value();
        module.picture = picture;
        slot.module = module;
    }
    return slot;
}

TEST(SlotChoices, APictureIsMadeAsWhatTheSlotHolds) {
    using bios::SlotKind;
    const bios::PictureShape tallPicture{136, 126, awbm::Depth::Colors256, std::nullopt};
    // The shape still carries a width and height, but the fault makes them unusable: the row for
    // it below expects the same choices as for an empty logo slot.
    const bios::PictureShape damaged{136, 84, awbm::Depth::Colors16,
                                     awbm::Fault{awbm::FaultKind::PixelsCut, 136, 84}};
    struct Case {
        const char* name;
        bios::SlotInfo slot;
        ImportTarget target;
        // False for the empty slot as well, so a tall logo is what a slot without a module gets.
        bool shortLogo;
        // For full-screen rows this stays 136 x 84, because their height travels in a field of its
        // own.
        Size awbmSize;
        int colours;
        int fullScreenHeight; // 0: no full-screen picture
    };
    const Case cases[] = {
        {"short EPA logo",
         slotHolding(SlotKind::Logo, LogoVariant::Short, {}),
         ImportTarget::Logo,
         true,
         {136, 84},
         16,
         0},
        {"tall EPA logo",
         slotHolding(SlotKind::Logo, LogoVariant::Tall, {}),
         ImportTarget::Logo,
         false,
         {136, 84},
         16,
         0},
        {"empty logo slot",
         slotHolding(SlotKind::Logo, {}, {}),
         ImportTarget::Logo,
         false,
         {136, 84},
         16,
         0},
        {"AWBM logo",
         slotHolding(SlotKind::Logo, {}, tallPicture),
         ImportTarget::Awbm,
         false,
         {136, 126},
         256,
         0},
        {"damaged AWBM logo",
         slotHolding(SlotKind::Logo, {}, damaged),
         ImportTarget::Logo,
         false,
         {136, 84},
         16,
         0},
        {"full screen 640 x 480",
         slotHolding(SlotKind::FullScreen, {},
                     bios::PictureShape{640, 480, awbm::Depth::Colors16, std::nullopt}),
         ImportTarget::Awbm,
         false,
         {136, 84},
         16,
         480},
        {"full screen 640 x 464",
         slotHolding(SlotKind::FullScreen, {},
                     bios::PictureShape{640, 464, awbm::Depth::Colors16, std::nullopt}),
         ImportTarget::Awbm,
         false,
         {136, 84},
         16,
         464},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportChoices start;
        // Set before the call, so that a choicesForSlot which began from fresh choices would lose
        // them and fail the last two checks.
        start.dither = true;
        start.fit = Fit::Cover;
        const ImportChoices choices = choicesForSlot(c.slot.kind, c.slot.module, start);
        EXPECT_EQ(choices.target, c.target);
        EXPECT_EQ(choices.shortLogo, c.shortLogo);
        EXPECT_EQ(choices.awbmWidth, c.awbmSize.width);
        EXPECT_EQ(choices.awbmHeight, c.awbmSize.height);
        EXPECT_EQ(choices.awbmColors, c.colours);
        EXPECT_EQ(choices.fullScreen, c.fullScreenHeight != 0);
        // The height is compared for full-screen rows only; in the other rows 0 is just the mark
        // for none, not a value the choices must have.
        if (c.fullScreenHeight != 0) {
            EXPECT_EQ(choices.fullScreenHeight, c.fullScreenHeight);
        }
        // The user's other choices stay.
        EXPECT_TRUE(choices.dither);
        EXPECT_EQ(choices.fit, Fit::Cover);
    }
}

} // namespace
} // namespace logowerk::fit
