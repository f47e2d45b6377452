// info --json and extract --list --json: every key of each object with its type, the values
// the text tables give, and names of any bytes given back byte for byte.
#include "bios/image_slots.h"
#include "bios_images.h"
#include "cli/json.h"
#include "cli_test_support.h"
#include "epa_logos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace logowerk::cli::test {
namespace {

using bios::test::award451;
using bios::test::slotModule;

// The JSON text, parsed; fails the test when it is not one JSON object.
QJsonObject parsed(const std::string& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

// A name given back from its JSON string: "\\" a backslash, "\xHH" the byte HH.
std::string nameBytes(const QJsonValue& value) {
    const std::string text = value.toString().toStdString();
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
        } else if (text.at(i + 1) == '\\') {
            bytes += '\\';
            ++i;
        } else {
            EXPECT_EQ(text.at(i + 1), 'x') << text;
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        }
    }
    return bytes;
}

// The shape an object must have, itself written as JSON: each key's value is "string",
// "integer", "boolean", alternatives such as "integer|null", the shape of a member object, an
// array of one shape every item has, or {"?": shape} for that shape or null.
class Schema {
  public:
    explicit Schema(const std::string& shape)
        : shape_(QJsonDocument::fromJson(QByteArray::fromStdString(shape)).object()) {
        EXPECT_FALSE(shape_.isEmpty()) << "the shape itself is no JSON object: " << shape;
    }

    // Checks that value has the shape: every key, no other key, each of its type.
    void check(const QJsonObject& value) { checkObject(shape_, value, ""); }

    // The places of the shape that no value checked so far gave a value other than null, so
    // that the documents checked show every key at work.
    std::vector<std::string> unseen() const {
        std::vector<std::string> places;
        collect(shape_, "", places);
        return places;
    }

  private:
    void checkObject(const QJsonObject& shape, const QJsonObject& value, const std::string& at) {
        for (auto key = shape.begin(); key != shape.end(); ++key) {
            const std::string place = at + "/" + key.key().toStdString();
            if (!value.contains(key.key())) {
                ADD_FAILURE() << "missing key " << place;
                continue;
            }
            checkValue(key.value(), value[key.key()], place);
        }
        for (auto key = value.begin(); key != value.end(); ++key)
            EXPECT_TRUE(shape.contains(key.key()))
                << "a key the shape lacks: " << at << "/" << key.key().toStdString();
    }

    void checkValue(const QJsonValue& shape, const QJsonValue& value, const std::string& place) {
        if (!value.isNull())
            seen_.insert(place);
        if (shape.isObject() && shape.toObject().contains("?")) {
            if (!value.isNull())
                checkValue(shape.toObject()["?"], value, place);
        } else if (shape.isObject()) {
            EXPECT_TRUE(value.isObject()) << place << " is no object";
            checkObject(shape.toObject(), value.toObject(), place);
        } else if (shape.isArray()) {
            EXPECT_TRUE(value.isArray()) << place << " is no array";
            for (const QJsonValue& item : value.toArray())
                checkValue(shape.toArray()[0], item, place + "[]");
        } else {
            const QStringList types = shape.toString().split('|');
            const QString type = value.isString()   ? "string"
                                 : value.isBool()   ? "boolean"
                                 : value.isNull()   ? "null"
                                 : value.isDouble() ? "integer"
                                                    : "other";
            EXPECT_TRUE(types.contains(type)) << place << " is " << type.toStdString() << ", not "
                                              << shape.toString().toStdString();
            if (value.isDouble()) {
                EXPECT_EQ(value.toDouble(), static_cast<double>(value.toInteger()))
                    << place << " is no whole number";
            }
        }
    }

    void collect(const QJsonValue& shape, const std::string& place,
                 std::vector<std::string>& places) const {
        if (!place.empty() && !seen_.count(place))
            places.push_back(place);
        if (shape.isObject() && shape.toObject().contains("?"))
            return collectMembers(shape.toObject()["?"], place, places);
        collectMembers(shape, place, places);
    }

    void collectMembers(const QJsonValue& shape, const std::string& place,
                        std::vector<std::string>& places) const {
        if (shape.isArray())
            return collect(shape.toArray()[0], place + "[]", places);
        if (!shape.isObject())
            return;
        const QJsonObject members = shape.toObject();
        for (auto key = members.begin(); key != members.end(); ++key)
            collect(key.value(), place + "/" + key.key().toStdString(), places);
    }

    QJsonObject shape_;
    std::set<std::string> seen_;
};

constexpr const char* EpaShape = R"({
  "file": "string", "kind": "string", "size": "integer", "variant": "string",
  "width": "integer", "height": "integer", "header": ["integer"], "headerStandard": "boolean",
  "cells": {"across": "integer", "down": "integer", "attributes": [["integer"]]},
  "trailer": {"standard": "boolean", "firstDifference": "integer|null"}})";

constexpr const char* AwbmShape = R"({
  "file": "string", "kind": "string", "size": "integer", "width": "integer",
  "height": "integer", "colors": "integer", "usedValues": "integer", "ignoredBytes": "integer",
  "palette": {"?": [{"red": "integer", "green": "integer", "blue": "integer",
                     "color": "string"}]}})";

// A module; in the listing each also has "logoNumber".
const std::string ModuleShape =
    R"("offset": "integer", "method": "string", "name": "string", "packedSize": "integer",
  "unpackedSize": "integer", "type": "integer", "condition": "string",
  "damage": "string|null",
  "logo": {"?": {"kind": "string", "variant": "string|null", "width": "integer|null",
                 "height": "integer|null", "colors": "integer|null", "slot": "string|null",
                 "fault": "string|null"}})";

const std::string ImageMembers =
    R"("file": "string", "kind": "string", "size": "integer", "generation": "string|null",
  "layout": {"?": {"chains": [{"start": "integer", "end": "integer", "limit": "integer",
                               "free": "integer", "modules": "integer"}],
                   "decompressionBlock": "integer"}},
  "layoutProblem": "string|null",
  "sums": [{"kind": "string", "begin": "integer", "end": "integer", "at": "integer"}],
  "slots": [{"slot": "string", "module": {"?": {)" +
    ModuleShape + R"(}},
             "canTake": "boolean", "room": "integer|null", "problem": "string|null"}])";

const std::string ImageShape = "{" + ImageMembers + "}";
const std::string ListingShape = "{" + ImageMembers + R"(, "modules": [{)" + ModuleShape +
                                 R"(, "logoNumber": "integer|null"}]})";

constexpr std::uint32_t LogoSlot = bios::LogoSlotType;
constexpr std::uint32_t FullScreen = bios::FullScreenType;

Bytes tallLogo() {
    return testing::epaLogo(
        LogoVariant::Tall, [](int k) { return static_cast<std::uint8_t>(k); },
        [](int k, int line) { return static_cast<std::uint8_t>(k + line); });
}

// A 4.51PG image around modules whose system BIOS names its version, as the boards' do.
Bytes namedImage(std::vector<Bytes> modules) {
    bios::test::AwardImage image = award451(std::move(modules));
    const std::string text = "Award Modular BIOS v4.51PG, An Energy Star Ally";
    Bytes content(40000, 0x90);
    std::copy(text.begin(), text.end(), content.begin() + 300);
    image.chainA[0] = bios::test::typedModule(bios::test::storedModule("original.tmp", content),
                                              bios::SystemBiosType);
    return image.build();
}

TEST(InfoJson, LogosAndPicturesHaveEveryKeyOfTheirShape) {
    TempDir dir;
    Schema epaShape(EpaShape);
    Bytes unusual = tallLogo();
    unusual[1] = 6;      // a header that disagrees with the size
    unusual.back() ^= 1; // and a trailer that is not the standard one
    for (const Bytes& logo : {tallLogo(), unusual}) {
        writeBytes(dir.file("a.epa"), logo);
        const Outcome info = runTool({"info", "--json", dir.file("a.epa")});
        ASSERT_EQ(info.status, 0) << info.err;
        const QJsonObject object = parsed(info.out);
        epaShape.check(object);
        EXPECT_EQ(object["kind"].toString(), "epa");
        EXPECT_EQ(object["size"].toInt(), 2367);
        EXPECT_EQ(object["variant"].toString(), "tall");
        EXPECT_EQ(object["height"].toInt(), 126);
        EXPECT_EQ(object["headerStandard"].toBool(), logo == tallLogo());
        // Row 2, column 5 is cell 39, whose colour byte is 39.
        const QJsonArray rows = object["cells"]["attributes"].toArray();
        ASSERT_EQ(rows.size(), 9);
        EXPECT_EQ(rows[2].toArray()[5].toInt(), 39);
        EXPECT_EQ(object["trailer"]["firstDifference"].toInt(-1), logo == tallLogo() ? -1 : 2366);
    }
    EXPECT_EQ(epaShape.unseen(), std::vector<std::string>{});

    Schema awbmShape(AwbmShape);
    for (const bool palette : {true, false}) {
        Bytes picture = bios::test::awbmPicture(5, 3, 1, palette);
        picture.push_back(0xEE); // a byte the board never reads
        writeBytes(dir.file("p.awbm"), picture);
        const Outcome info = runTool({"info", "--json", dir.file("p.awbm")});
        ASSERT_EQ(info.status, 0) << info.err;
        const QJsonObject object = parsed(info.out);
        awbmShape.check(object);
        EXPECT_EQ(object["kind"].toString(), "awbm");
        EXPECT_EQ(object["width"].toInt(), 5);
        EXPECT_EQ(object["colors"].toInt(), 16);
        EXPECT_EQ(object["ignoredBytes"].toInt(), 1);
        EXPECT_EQ(object["palette"].isNull(), !palette);
        if (palette) {
            EXPECT_EQ(object["palette"].toArray().size(), 16);
        }
    }
    EXPECT_EQ(awbmShape.unseen(), std::vector<std::string>{});
}

TEST(InfoJson, ImagesAndTheirListingsHaveEveryKeyOfTheirShape) {
    TempDir dir;
    const Bytes full = bios::test::awbmPicture(640, 480, 2);
    Bytes cut = bios::test::awbmPicture(8, 2, 0);
    cut.resize(12); // an AWBM picture that ends inside its header
    Bytes damaged = bios::test::storedModule("BAD.BIN", tallLogo());
    damaged.back() ^= 1; // its bytes no longer match its CRC
    const std::vector<Bytes> images{
        // An EPA logo and a full-screen picture, each in its slot, on a board that names its
        // BIOS.
        namedImage({bios::test::logoModule(bios::test::tall_logo_lzh),
                    slotModule(FullScreen, "full.bmp", full)}),
        // A picture that cannot be read in the logo slot, and two full-screen modules.
        award451({slotModule(LogoSlot, "cut.bmp", cut), slotModule(FullScreen, "a.bmp", full),
                  slotModule(FullScreen, "b.bmp", full)})
            .build(),
        // A damaged module in the logo slot.
        award451({bios::test::typedModule(damaged, LogoSlot)}).build(),
        // No layout this tool can change: an image of a size no board has.
        [] {
            Bytes image = award451({}).build();
            image.resize(0x18000);
            return image;
        }(),
    };
    Schema imageShape(ImageShape);
    Schema listingShape(ListingShape);
    for (std::size_t k = 0; k < images.size(); ++k) {
        SCOPED_TRACE("image " + std::to_string(k));
        const std::string path = dir.file("bios" + std::to_string(k) + ".bin");
        writeBytes(path, images[k]);
        const Outcome info = runTool({"info", "--json", path});
        const Outcome listing = runTool({"extract", "--list", "--json", path});
        ASSERT_EQ(info.status, 0) << info.err;
        ASSERT_EQ(listing.status, 0) << listing.err;
        const QJsonObject image = parsed(info.out);
        const QJsonObject list = parsed(listing.out);
        imageShape.check(image);
        listingShape.check(list);
        // The listing is info's object with the modules besides.
        QJsonObject withoutModules = list;
        withoutModules.remove("modules");
        EXPECT_EQ(withoutModules, image);
        EXPECT_EQ(image["kind"].toString(), "bios");
        EXPECT_EQ(image["size"].toInt(), static_cast<int>(images[k].size()));
        EXPECT_EQ(image["layout"].isNull(), k == 3);
    }
    EXPECT_EQ(imageShape.unseen(), std::vector<std::string>{});
    EXPECT_EQ(listingShape.unseen(), std::vector<std::string>{});
}

TEST(InfoJson, AnImageSaysWhatItsTextSays) {
    TempDir dir;
    const std::string path = dir.file("bios.bin");
    const Bytes image =
        namedImage({bios::test::logoModule(bios::test::tall_logo_lzh),
                    slotModule(FullScreen, "full.bmp", bios::test::awbmPicture(640, 480, 2))});
    writeBytes(path, image);
    const QJsonObject list = parsed(runTool({"extract", "--list", "--json", path}).out);
    const bios::ImageSlots imageSlots = bios::readSlots(image);
    const bios::BiosLayout& layout = *imageSlots.reading.layout;

    EXPECT_EQ(list["generation"].toString(), "4.51PG");
    const QJsonArray modules = list["modules"].toArray();
    ASSERT_EQ(modules.size(), 3);
    EXPECT_EQ(modules[0]["type"].toInteger(), bios::SystemBiosType);
    EXPECT_EQ(modules[0]["logoNumber"], QJsonValue());
    EXPECT_EQ(modules[1]["name"].toString(), "AWARDEPA.BIN");
    EXPECT_EQ(modules[1]["method"].toString(), "-lh5-");
    EXPECT_EQ(modules[1]["logoNumber"].toInt(), 1);
    EXPECT_EQ(modules[1]["logo"]["kind"].toString(), "epa");
    EXPECT_EQ(modules[1]["logo"]["slot"].toString(), "logo");
    EXPECT_EQ(modules[2]["logoNumber"].toInt(), 2);
    EXPECT_EQ(modules[2]["logo"]["kind"].toString(), "awbm");
    EXPECT_EQ(modules[2]["logo"]["width"].toInt(), 640);
    EXPECT_EQ(modules[2]["logo"]["slot"].toString(), "full-screen");
    for (qsizetype k = 0; k < modules.size(); ++k)
        EXPECT_EQ(modules[k]["offset"].toInteger(),
                  static_cast<qint64>(
                      layout.logoChain.modules[static_cast<std::size_t>(k)].header.offset));

    const QJsonObject chain = list["layout"]["chains"].toArray()[0].toObject();
    EXPECT_EQ(chain["end"].toInteger(), static_cast<qint64>(layout.logoChain.end));
    EXPECT_EQ(chain["free"].toInteger(),
              static_cast<qint64>(layout.logoChain.limit - layout.logoChain.end));
    EXPECT_EQ(list["layout"]["decompressionBlock"].toInteger(),
              static_cast<qint64>(layout.decompressionBlock));
    const QJsonArray sums = list["sums"].toArray();
    ASSERT_EQ(sums.size(), static_cast<qsizetype>(layout.sums.size()));
    EXPECT_EQ(sums[0]["kind"].toString(), "system-bios");
    EXPECT_EQ(sums[0]["at"].toInteger(), static_cast<qint64>(layout.sums[0].at));
    const QJsonArray slotList = list["slots"].toArray();
    ASSERT_EQ(slotList.size(), 2);
    for (const bios::SlotKind kind : bios::SlotKinds) {
        const QJsonObject slot = slotList[kind == bios::SlotKind::Logo ? 0 : 1].toObject();
        EXPECT_EQ(slot["slot"].toString(), kind == bios::SlotKind::Logo ? "logo" : "full-screen");
        EXPECT_EQ(slot["room"].toInteger(), static_cast<qint64>(imageSlots.slot(kind).room));
        EXPECT_EQ(slot["module"]["offset"].toInteger(),
                  static_cast<qint64>(imageSlots.slot(kind).module->header.offset));
    }
}

// Names that a terminal or a careless parser would stumble over.
const std::vector<std::string> HostileNames{
    "plain.epa",
    "quo\"te's.epa",
    "back\\slash\\x41\\\\.epa", // a name that already reads like the escape
    "new\nline\t\r\x01\x1B[2J.epa",
    "\xFF\xFE not UTF-8",
    "cut \xC3",                 // a sequence cut short
    "\xED\xA0\x80 surrogate",   // a surrogate written as UTF-8, which is not valid
    "\xE2\x80\xAEgpj.exe",      // U+202E, which makes it read "exe.jpg"
    "caf\xC3\xA9 \xE2\x82\xAC", // letters of UTF-8 stay as they are
    "\x7F\xC2\x85\xC2\x9B",     // DEL and the C1 controls NEL and CSI
};

TEST(JsonNames, GiveTheirBytesBackAndNothingReachesTheTerminalRaw) {
    for (const std::string& name : HostileNames) {
        SCOPED_TRACE(::testing::PrintToString(name));
        std::ostringstream out;
        Json(Json::Members{{"name", Json::name(name)}}).write(out);
        const std::string text = out.str();
        EXPECT_EQ(nameBytes(parsed(text)["name"]), name);
        // No control character, no mark that steers text and no stray byte stands in the text.
        for (const unsigned char c : text.substr(0, text.size() - 1))
            EXPECT_TRUE(c >= 0x20 || c == '\n') << "raw byte " << int{c} << " in " << text;
        EXPECT_EQ(text.find("\xE2\x80\xAE"), std::string::npos);
        EXPECT_EQ(text.find("\xC2\x85"), std::string::npos);
    }
    // A name of UTF-8 letters and no backslash is its own string.
    EXPECT_EQ(jsonName("caf\xC3\xA9.epa"), "caf\xC3\xA9.epa");
}

TEST(JsonNames, FileAndModuleNamesOfAnyBytesComeBackFromBothCommands) {
    TempDir dir;
    for (const std::string& name : HostileNames) {
        SCOPED_TRACE(::testing::PrintToString(name));
        const std::string path = dir.file(name);
        const std::string moduleName = name.substr(0, 12); // as short as a module's names are
        writeBytes(path, award451({slotModule(LogoSlot, moduleName, tallLogo())}).build());
        const QJsonObject list = parsed(runTool({"extract", "--list", "--json", path}).out);
        EXPECT_EQ(nameBytes(list["file"]), path);
        EXPECT_EQ(nameBytes(list["modules"].toArray().at(1)["name"]), moduleName);
        EXPECT_EQ(nameBytes(list["slots"].toArray().at(0)["module"]["name"]), moduleName);
        writeBytes(path, tallLogo());
        EXPECT_EQ(nameBytes(parsed(runTool({"info", "--json", path}).out)["file"]), path);
    }
}

} // namespace
} // namespace logowerk::cli::test
