/*
 * Builds DigitalMicrograph tag files in memory for the tests. The recipe is turned into a tree of
 * Tag nodes (groups, and leaf values with their bytes already encoded), and file() serialises that
 * tree depth first behind a header holding the version, the total length and a byte-order flag.
 * Leaf data follows the recipe's byte order. Every count, length and header word is written
 * big-endian by putBig. The version sets the width of count words everywhere, and version 4 also
 * puts an 8-byte content length before each tag.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace quarlo {

// A DigitalMicrograph file written from the published tag-file layout, for
// the tests: version 3 (32-bit sizes) or 4 (64-bit), the values in either
// byte order, an image list with a small colour preview first and the image
// with its calibration and microscope figures.
struct DmRecipe {
    // 4 gives 8-byte count words and per-tag lengths; any other value gets 4-byte words and no
    // lengths from word() and tag().
    int version = 4;
    // Only leaf data follows this order; the header flag written by file() is 1 for little-endian
    // and 0 otherwise.
    bool littleEndian = true;
    int dataType = 10;  // the image data type code
    // When set, the main image's DataType tag holds this as type 7 instead of the int32 code,
    // while the Data array is still typed by elementType(dataType).
    std::optional<double> dataTypeTag;  // written as a double in its place (pixels stay)
    int width = 4;
    int height = 3;
    int frames = 1;              // more makes a stack (a third dimension)
    // Its size is not checked: the Data array holds exactly as many elements as this vector,
    // whatever the dimensions say.
    std::vector<double> pixels;  // width * height * frames values
    // When set, both axes get a Calibrations entry with origin 0, this scale and the units; unset,
    // no Calibrations group is written.
    std::optional<double> scale;
    // Written by text() as 16-bit elements, one per UTF-16 code unit.
    std::u16string units = u"1/nm";
    // Written as type 7 (8 bytes); the camera length below is written as type 6 (a float).
    std::optional<double> voltage;       // volts
    std::optional<double> cameraLength;  // mm
    // When true, a 2 x 2 image of code 23 comes before the main image in the list.
    bool preview = true;
};

class DmWriter {
  public:
    // The recipe is held by value, so changing the caller's recipe later does not change the
    // output.
    explicit DmWriter(const DmRecipe& recipe) : r_(recipe) {}

    std::string file() const {
        Tag root = group("", {imageList()});
        const std::string body = groupContent(root);
        std::string out;
        putBig(out, static_cast<uint64_t>(r_.version), 4);
        // The length covers the body plus the 8 zero bytes appended below: a 500-byte body gives
        // 508.
        putBig(out, body.size() + 8, r_.version == 4 ? 8 : 4);
        putBig(out, r_.littleEndian ? 1 : 0, 4);
        out += body;
        // These closing zeros are the 8 counted in the length above.
        out.append(8, '\0');
        return out;
    }

    // A file whose groups nest `depth` deep.
    std::string nested(int depth) const {
        Tag t = group("deep", {});
        // Each pass wraps the previous group, so depth 2 gives three "deep" groups, one inside the
        // next, under the unnamed root.
        for (int i = 0; i < depth; ++i) t = group("deep", {t});
        std::string out;
        putBig(out, static_cast<uint64_t>(r_.version), 4);
        // The length is left 0 and no closing zeros follow, unlike file(); the byte-order flag is
        // always 1 here.
        putBig(out, 0, r_.version == 4 ? 8 : 4);
        putBig(out, 1, 4);
        out += groupContent(group("", {t}));
        return out;
    }

  private:
    // A tree node: groups use only children; leaves use info (the words after the %%%% marker) and
    // data (bytes already in the recipe's order).
    struct Tag {
        std::string label;
        bool isGroup = false;
        std::vector<Tag> children;
        std::vector<uint64_t> info;
        std::string data;
    };

    static Tag group(std::string label, std::vector<Tag> children) {
        Tag t;
        t.label = std::move(label);
        t.isGroup = true;
        t.children = std::move(children);
        return t;
    }
    // info holds only the type code; data is one element from encode().
    Tag value(std::string label, int type, double v) const {
        Tag t;
        t.label = std::move(label);
        t.info = {static_cast<uint64_t>(type)};
        t.data = encode(type, v);
        return t;
    }
    // info holds 20, the element type and the count: three values of type 4 give {20, 4, 3} and 6
    // data bytes.
    Tag array(std::string label, int type, const std::vector<double>& values) const {
        Tag t;
        t.label = std::move(label);
        t.info = {20, static_cast<uint64_t>(type), values.size()};
        for (double v : values) t.data += encode(type, v);
        return t;
    }
    // Each UTF-16 code unit becomes one type 4 element, so u"1/nm" gives 4 elements and 8 data
    // bytes.
    Tag text(std::string label, const std::u16string& s) const {
        std::vector<double> codes(s.begin(), s.end());
        return array(std::move(label), 4, codes);
    }

    // The element type of the image data for each data type code.
    static int elementType(int dataType) {
        // Codes without a case, such as the preview's 23, fall to 10, which encode() writes as one
        // unsigned byte.
        switch (dataType) {
            case 1:
                return 2;
            case 2:
                return 6;
            case 6:
                return 10;
            case 7:
                return 3;
            case 9:
                return 9;
            case 10:
                return 4;
            case 11:
                return 5;
            case 12:
                return 7;
            case 14:
                return 8;
            default:
                return 10;
        }
    }

    // Builds one image group: ImageData (optional Calibrations, Data, DataType, Dimensions), then,
    // only with withTags, ImageTags with the microscope figures. The preview passes withTags
    // false, so it never gets calibrations, the DataType override or ImageTags.
    Tag image(int dataType, int width, int height, int frames, const std::vector<double>& pixels,
              bool withTags) const {
        // Dimensions are int32 values; a third appears only for frames > 1, so one frame gives a
        // 2-D image.
        std::vector<Tag> dims = {value("", 3, width), value("", 3, height)};
        if (frames > 1) dims.push_back(value("", 3, frames));
        std::vector<Tag> data;
        // Both axes get the same origin, scale and units, and Calibrations precedes Data within
        // ImageData.
        if (withTags && r_.scale) {
            std::vector<Tag> axes;
            for (int i = 0; i < 2; ++i)
                axes.push_back(group("", {value("Origin", 6, 0), value("Scale", 6, *r_.scale),
                                          text("Units", r_.units)}));
            data.push_back(group("Calibrations", {group("Dimension", axes)}));
        }
        data.push_back(array("Data", elementType(dataType), pixels));
        if (withTags && r_.dataTypeTag)
            data.push_back(value("DataType", 7, *r_.dataTypeTag));
        else
            data.push_back(value("DataType", 3, dataType));
        data.push_back(group("Dimensions", dims));
        std::vector<Tag> parts = {group("ImageData", data)};
        if (withTags) {
            std::vector<Tag> microscope;
            if (r_.voltage) microscope.push_back(value("Voltage", 7, *r_.voltage));
            if (r_.cameraLength)
                microscope.push_back(value("STEM Camera Length", 6, *r_.cameraLength));
            // Microscope Info is written even when it is empty because neither figure is set.
            parts.push_back(group("ImageTags", {group("Microscope Info", microscope)}));
        }
        return group("", parts);
    }

    Tag imageList() const {
        std::vector<Tag> images;
        // A preview of a type the reader refuses (colour): it is passed over.
        if (r_.preview) images.push_back(image(23, 2, 2, 1, std::vector<double>(4, 7), false));
        // The main image is always the last entry, after the optional preview.
        images.push_back(image(r_.dataType, r_.width, r_.height, r_.frames, r_.pixels, true));
        return group("ImageList", images);
    }

    // Each value is converted to the type's C type by static_cast and its native bytes copied, so
    // integer types truncate toward zero (3.7 as type 3 gives 3). Types 8 and 10 both give one
    // unsigned byte; unlisted types give an 8-byte int64.
    std::string encode(int type, double v) const {
        std::string raw;
        const auto put = [&raw](auto sample) {
            raw.assign(sizeof sample, '\0');
            std::memcpy(raw.data(), &sample, sizeof sample);
        };
        switch (type) {
            case 2:
                put(static_cast<int16_t>(v));
                break;
            case 3:
                put(static_cast<int32_t>(v));
                break;
            case 4:
                put(static_cast<uint16_t>(v));
                break;
            case 5:
                put(static_cast<uint32_t>(v));
                break;
            case 6:
                put(static_cast<float>(v));
                break;
            case 7:
                put(v);
                break;
            case 8:
                put(static_cast<uint8_t>(v));
                break;
            case 9:
                put(static_cast<int8_t>(v));
                break;
            case 10:
                put(static_cast<uint8_t>(v));
                break;
            default:
                put(static_cast<int64_t>(v));
                break;
        }
        // The machine is little-endian; big-endian values are turned round.
        if (!r_.littleEndian) raw = std::string(raw.rbegin(), raw.rend());
        return raw;
    }

    // Appends the low `bytes` bytes of value, most significant first: putBig(out, 258, 2) appends
    // 0x01 0x02.
    static void putBig(std::string& out, uint64_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    // Two one-byte flags, then the child count in the version's word size, then each child in
    // order.
    std::string groupContent(const Tag& g) const {
        std::string out;
        putBig(out, 1, 1);  // sorted
        putBig(out, 0, 1);  // closed
        putBig(out, g.children.size(), word());
        for (const Tag& t : g.children) out += tag(t);
        return out;
    }

    // Each entry is a kind byte (20 for a group, 21 for a value), a 2-byte label length and the
    // label, then the content. Only version 4 puts the content's 8-byte length before it.
    std::string tag(const Tag& t) const {
        std::string content;
        if (t.isGroup) {
            content = groupContent(t);
        } else {
            // Leaf content is the marker, the count of info words, the words themselves, then the
            // encoded data.
            content = "%%%%";
            putBig(content, t.info.size(), word());
            for (uint64_t w : t.info) putBig(content, w, word());
            content += t.data;
        }
        std::string out;
        putBig(out, t.isGroup ? 20 : 21, 1);
        putBig(out, t.label.size(), 2);
        out += t.label;
        if (r_.version == 4) putBig(out, content.size(), 8);
        return out + content;
    }

    // The width of every count and info word: 8 bytes for version 4, 4 otherwise.
    int word() const { return r_.version == 4 ? 8 : 4; }

    DmRecipe r_;
};

}  // namespace quarlo
