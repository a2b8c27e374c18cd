/*
 * Reads a DigitalMicrograph 3 or 4 file in two passes. In the first, DmParser walks the tag tree
 * from the end of the header and reads its sizes and descriptions big-endian. Each data tag
 * becomes a path mapped to a DmValue, which holds the value's offset, size and type; every size is
 * checked against the bytes left before the position moves. In the second, DmValues reads numbers
 * and text through those records in the data byte order the header names. It holds the parser's
 * map by reference, so the parser must outlive it. decodeDm chains the checks, picks the largest
 * image, copies its first frame into a SampleRaster and adds its calibration.
 */
#include "imageio/dm_file.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "image/raster.hpp"

namespace quarlo {
namespace {

// The kinds of value a tag holds.
enum DmType : int64_t {
    // These are the type codes of a data tag's description, read from its first word and from an
    // array's element word. They are distinct from the tag kinds 20 and 21 that tag() reads.
    kInt16 = 2,
    kInt32 = 3,
    kUInt16 = 4,
    kUInt32 = 5,
    kFloat32 = 6,
    kFloat64 = 7,
    kBool = 8,
    kInt8 = 9,
    kUInt8 = 10,
    kInt64 = 11,
    kUInt64 = 12,
    kStruct = 15,
    // A string's count is in 16-bit characters: span() takes 2 bytes for each.
    kString = 18,
    kArray = 20,
};

// Bytes of a simple type; 0 for any other.
std::size_t simpleSize(uint64_t type) {
    // The size also serves as the test for a simple type: structs, strings, arrays and unknown
    // codes give 0, and callers treat 0 as "not a number".
    switch (type) {
        case kBool:
        case kInt8:
        case kUInt8:
            return 1;
        case kInt16:
        case kUInt16:
            return 2;
        case kInt32:
        case kUInt32:
        case kFloat32:
            return 4;
        case kFloat64:
        case kInt64:
        case kUInt64:
            return 8;
        default:
            return 0;
    }
}

// Tag groups nest at most this deep, and a file holds at most this many tags.
constexpr int kMaxDepth = 64;
// 1u << 20 is 1048576 tags, counted across the whole file, not per group.
constexpr std::size_t kMaxTags = 1u << 20;
// A data tag's description has at most this many words.
constexpr uint64_t kMaxInfoWords = 1u << 16;

// Where a data tag's value lies and what it is.
struct DmValue {
    // For a struct array the type is kArray and the element type is reset to 0, so number() gives
    // nothing for it.
    uint64_t type = 0;         // a simple type, kStruct, kString or kArray
    uint64_t elementType = 0;  // an array's simple element type (0 for structs)
    // This is 1 for a simple value or a single struct.
    uint64_t count = 1;        // an array's or string's length
    // The offset counts from the start of the whole file's bytes, not from the tag.
    std::size_t offset = 0;
    // The size is count × element size, already checked to lie within the bytes.
    std::size_t size = 0;
};

// `present` is the whole length of the bytes and `needed` the position the read would have to
// reach.
std::string truncated(std::size_t present, uint64_t needed) {
    return "truncated: " + std::to_string(present) + " of at least " + std::to_string(needed) +
           " bytes";
}

// The tag tree flattened into paths: labels joined by '/', an unlabelled
// tag named by its place in its group from 0 ("ImageList/1/ImageData/Data").
class DmParser {
  public:
    // Only a view is kept, so the file's bytes must outlive the parser. Version 4 doubles the
    // width of counts and description words.
    DmParser(std::string_view bytes, int version) : bytes_(bytes), version_(version) {}

    // Parses the root group, which starts at `start`.
    bool parse(std::size_t start) {
        // Later calls would add to the same map and tag count.
        pos_ = start;
        return group("", 0);
    }
    const std::string& error() const { return error_; }
    const std::map<std::string, DmValue>& tags() const { return tags_; }

  private:
    // Counts and description words are 8 bytes in version 4 and 4 bytes in version 3.
    std::size_t word() const { return version_ == 4 ? 8 : 4; }
    // No underflow arises, because every advance of pos_ is checked against the length first.
    std::size_t remaining() const { return bytes_.size() - pos_; }

    // The reason is one printable line: tag labels come from the file and
    // may hold any bytes.
    bool fail(std::string why) {
        // A label "a\nb" is reported as "a?b".
        for (char& c : why)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                c = '?';
        // Only the first reason is kept, so the deepest failure, which the callers pass up, is the
        // one reported.
        if (error_.empty()) error_ = std::move(why);
        return false;
    }
    // Big-endian (as every size and description in the file) unsigned number.
    bool big(std::size_t length, uint64_t& out) {
        // A 4-byte read at position 98 of 100 bytes fails as "truncated: 100 of at least 102
        // bytes".
        if (remaining() < length) return fail(truncated(bytes_.size(), pos_ + length));
        out = 0;
        for (std::size_t i = 0; i < length; ++i)
            out = (out << 8) | static_cast<uint8_t>(bytes_[pos_ + i]);
        pos_ += length;
        return true;
    }

    bool group(const std::string& path, int depth) {
        // The depth limit bounds the recursion of group() through tag(), whatever the file claims.
        if (depth > kMaxDepth)
            return fail("tag groups nest deeper than " + std::to_string(kMaxDepth));
        uint64_t flags = 0, count = 0;
        // The 2-byte flags are read only to move past them.
        if (!big(2, flags) || !big(word(), count)) return false;
        // Each tag takes at least 3 bytes: no count beyond what the rest could hold.
        if (count > remaining() / 3) return fail(truncated(bytes_.size(), pos_ + 3 * count));
        for (uint64_t i = 0; i < count; ++i)
            if (!tag(path, i, depth)) return false;
        return true;
    }

    bool tag(const std::string& path, uint64_t index, int depth) {
        // The count runs across the whole file, so many small groups cannot exceed the limit
        // either.
        if (++tagCount_ > kMaxTags) return fail("more than " + std::to_string(kMaxTags) + " tags");
        uint64_t kind = 0, labelLength = 0, tagSize = 0;
        if (!big(1, kind) || !big(2, labelLength)) return false;
        if (remaining() < labelLength) return fail(truncated(bytes_.size(), pos_ + labelLength));
        std::string label(bytes_.substr(pos_, labelLength));
        pos_ += labelLength;
        // In version 4 the tag's own size is read and not used; the parse follows the contents
        // instead.
        if (version_ == 4 && !big(8, tagSize)) return false;
        // Unlabelled tags are named by their index, so the third unlabelled child of "ImageList"
        // becomes "ImageList/2".
        if (label.empty()) label = std::to_string(index);
        const std::string child = path.empty() ? label : path + "/" + label;
        // Kind 20 opens a nested group, one level deeper; kind 21 holds a value.
        if (kind == 20) return group(child, depth + 1);
        if (kind == 21) return data(child);
        return fail("a tag of unknown kind " + std::to_string(kind) + " at byte " +
                    std::to_string(pos_ - 1));
    }

    // The bytes of `count` values of `size` bytes, if the rest holds them.
    bool span(uint64_t count, std::size_t size, DmValue& value) {
        // A zero size would otherwise divide by zero in the next check.
        if (size == 0) return fail("a tag of no known size");
        // Comparing with remaining / size keeps count × size from overflowing. With 10 bytes left
        // and 4-byte values, a count of 3 already fails. The needed figure in the message
        // saturates at UINT64_MAX.
        if (count > remaining() / size)
            return fail(truncated(bytes_.size(), count > (UINT64_MAX - pos_) / size
                                                     ? UINT64_MAX
                                                     : pos_ + count * size));
        value.offset = pos_;
        value.size = static_cast<std::size_t>(count) * size;
        value.count = count;
        pos_ += value.size;
        return true;
    }

    // The summed sizes of a struct's fields, described by the words from
    // `first` on: a name length and a type for each field.
    bool structSize(const std::vector<uint64_t>& info, std::size_t first, uint64_t fields,
                    std::size_t& size) {
        // Each field takes two words. The min keeps the subtraction from wrapping when `first`
        // lies past the description's end. With 9 words and first = 3, at most 3 fields fit, with
        // their types at words 4, 6 and 8.
        if (fields > (info.size() - std::min(first, info.size())) / 2)
            return fail("a struct tag's description is short");
        size = 0;
        for (uint64_t f = 0; f < fields; ++f) {
            // The first word of each pair is not read; only the type, the second word, counts.
            const std::size_t s = simpleSize(info[first + 2 * f + 1]);
            if (s == 0)
                return fail("a struct field of type " + std::to_string(info[first + 2 * f + 1]));
            // No overflow is possible: at most 32768 fields of 8 bytes each fit the description
            // limit.
            size += s;
        }
        return true;
    }

    bool data(const std::string& path) {
        if (remaining() < 4) return fail(truncated(bytes_.size(), pos_ + 4));
        // Each data tag starts with four '%' characters; anything else means the walk has lost its
        // place.
        if (bytes_.substr(pos_, 4) != "%%%%")
            return fail("no data tag mark at byte " + std::to_string(pos_));
        pos_ += 4;
        uint64_t words = 0;
        if (!big(word(), words)) return false;
        // The limit bounds the vector allocated below, whatever the file claims.
        if (words == 0 || words > kMaxInfoWords)
            return fail("a data tag with " + std::to_string(words) + " description words");
        // Checking the whole description before allocating means every word read below has its
        // bytes.
        if (words > remaining() / word())
            return fail(truncated(bytes_.size(), pos_ + words * word()));
        std::vector<uint64_t> info(static_cast<std::size_t>(words));
        for (uint64_t& w : info) big(word(), w);
        DmValue value;
        // The first description word is always the value's type, since words is at least 1.
        value.type = info[0];
        // The helper yields true when the description has at least n words, and records the
        // failure otherwise.
        const auto need = [&](std::size_t n) {
            return info.size() >= n || fail("the description of " + path + " is short");
        };
        if (simpleSize(value.type) != 0) {
            if (!span(1, simpleSize(value.type), value)) return false;
        } else if (value.type == kString) {
            // The string's character count is the second word.
            if (!need(2) || !span(info[1], 2, value)) return false;
        } else if (value.type == kStruct) {
            std::size_t size = 0;
            // For a struct, the third word is the field count and the field pairs start at the
            // fourth. One struct is spanned.
            if (!need(3) || !structSize(info, 3, info[2], size) || !span(1, size, value))
                return false;
        } else if (value.type == kArray) {
            if (!need(2)) return false;
            value.elementType = info[1];
            if (simpleSize(value.elementType) != 0) {
                // For an array of simple values, the third word is the element count.
                if (!need(3) || !span(info[2], simpleSize(value.elementType), value)) return false;
            } else if (value.elementType == kStruct) {
                std::size_t size = 0;
                if (!need(4) || !structSize(info, 4, info[3], size)) return false;
                // The element count follows the field list. With 2 fields, the pairs fill words 4
                // to 7 and the count is word 8, so 9 words are needed.
                const std::size_t countAt = 4 + 2 * static_cast<std::size_t>(info[3]);
                if (!need(countAt + 1) || !span(info[countAt], size, value)) return false;
                value.elementType = 0;
            } else {
                return fail("an array of type " + std::to_string(value.elementType) + " in " +
                            path);
            }
        } else {
            return fail("a value of unknown type " + std::to_string(value.type) + " in " + path);
        }
        // std::map::emplace keeps the first value when two tags end on the same path.
        tags_.emplace(path, value);
        return true;
    }

    std::string_view bytes_;
    int version_;
    std::size_t pos_ = 0;
    std::size_t tagCount_ = 0;
    std::string error_;
    std::map<std::string, DmValue> tags_;
};

// Reads values in the file's data byte order.
class DmValues {
  public:
    // Values are swapped only when the file's data order differs from the machine's.
    DmValues(std::string_view bytes, bool littleEndian, const std::map<std::string, DmValue>& tags)
        : bytes_(bytes),
          swap_(littleEndian != (std::endian::native == std::endian::little)),
          tags_(tags) {}

    const DmValue* find(const std::string& path) const {
        const auto found = tags_.find(path);
        return found == tags_.end() ? nullptr : &found->second;
    }

    // Element `index` of a simple value or an array of simple values, as a
    // number.
    std::optional<double> number(const DmValue& value, uint64_t index = 0) const {
        // A struct, a string or a struct array has no simple type here, so it yields nothing, as
        // does an index past the count.
        const uint64_t type = value.type == kArray ? value.elementType : value.type;
        const std::size_t size = simpleSize(type);
        if (size == 0 || index >= value.count) return std::nullopt;
        unsigned char raw[8];
        // The read stays inside the bytes because span() checked offset + count × size.
        load(value.offset + static_cast<std::size_t>(index) * size, size, raw);
        return toNumber(type, raw);
    }
    std::optional<double> number(const std::string& path) const {
        const DmValue* value = find(path);
        return value ? number(*value) : std::nullopt;
    }

    // A text held as 16-bit characters (a string, or an array of uint16),
    // in ASCII: micro and angstrom signs become "u" and "A".
    std::optional<std::string> text(const std::string& path) const {
        const DmValue* value = find(path);
        if (!value) return std::nullopt;
        // A string's characters and a uint16 or int16 array are both taken as 16-bit units.
        const bool utf16 = value->type == kString ||
                           (value->type == kArray &&
                            (value->elementType == kUInt16 || value->elementType == kInt16));
        if (!utf16) return std::nullopt;
        std::string out;
        for (uint64_t i = 0; i < value->count; ++i) {
            unsigned char raw[2];
            load(value->offset + 2 * static_cast<std::size_t>(i), 2, raw);
            uint16_t c;
            std::memcpy(&c, raw, 2);
            // U+00B5 (micro sign) and U+03BC (Greek mu) become 'u'; U+00C5 and U+212B (angstrom
            // sign) become 'A'. So "µm" reads "um". Anything else outside printable ASCII becomes
            // '?'.
            if (c == 0xB5 || c == 0x3BC)
                out += 'u';
            else if (c == 0xC5 || c == 0x212B)
                out += 'A';
            else if (c >= 0x20 && c < 0x7F)
                out += static_cast<char>(c);
            else
                out += '?';
        }
        return out;
    }

    // `size` bytes at `offset`, in the machine's order.
    void load(std::size_t offset, std::size_t size, unsigned char* out) const {
        // The caller's buffer must hold `size` bytes, at most 8. Swapping reverses the whole
        // value, so bytes 01 02 become 02 01.
        std::memcpy(out, bytes_.data() + offset, size);
        if (swap_)
            for (std::size_t i = 0; i < size / 2; ++i) std::swap(out[i], out[size - 1 - i]);
    }

  private:
    // The raw bytes are already in the machine's order, so a plain memcpy into the matching type
    // reads them.
    static double toNumber(uint64_t type, const unsigned char* raw) {
        const auto as = [raw](auto sample) {
            std::memcpy(&sample, raw, sizeof sample);
            return static_cast<double>(sample);
        };
        switch (type) {
            case kInt16:
                return as(int16_t{});
            case kInt32:
                return as(int32_t{});
            case kUInt16:
                return as(uint16_t{});
            case kUInt32:
                return as(uint32_t{});
            case kFloat32:
                return as(float{});
            case kFloat64:
                return as(double{});
            case kBool:
            case kUInt8:
                // A bool is read as its byte, so any nonzero byte reads as nonzero.
                return as(uint8_t{});
            case kInt8:
                return as(int8_t{});
            case kInt64:
                return as(int64_t{});
            case kUInt64:
                return as(uint64_t{});
            default:
                return 0;
        }
    }

    std::string_view bytes_;
    bool swap_;
    const std::map<std::string, DmValue>& tags_;
};

// How an image's data type is read: the sample type it becomes and the
// bytes of one value in the file.
struct DmPixelType {
    // These codes are the image's DataType tag, not the tag type codes above.
    int64_t code;
    SampleType type;
    std::size_t bytes;
};
// Code 9 keeps one byte per value in the file but becomes Int16, widened in decodeDm. Code 14 is
// read as UInt8.
constexpr DmPixelType kPixelTypes[] = {
    {1, SampleType::Int16, 2},   {2, SampleType::Float32, 4},  {6, SampleType::UInt8, 1},
    {7, SampleType::Int32, 4},   {9, SampleType::Int16, 1},    {10, SampleType::UInt16, 2},
    {11, SampleType::UInt32, 4}, {12, SampleType::Float64, 8}, {14, SampleType::UInt8, 1},
};

std::string typeRefusal(double code) {
    std::string what;
    // Only some refused codes get a description; others show just the number.
    if (code == 3 || code == 13)
        what = " (complex numbers)";
    else if (code == 4 || code == 5)
        what = " (packed complex numbers)";
    else if (code == 8 || code == 23)
        what = " (colour)";
    // The code is the file's own number: any double, not only a small whole one.
    char number[32];
    // %.15g prints 3 as "3" and 2.5 as "2.5".
    std::snprintf(number, sizeof number, "%.15g", code);
    return "the image's data type " + std::string(number) + what +
           " cannot be read; types 1, 2, 6, 7, 9, 10, 11, 12 and 14 can";
}

// The image of the list with the most pixels (a file's first is often a
// small preview).
std::optional<std::string> largestImage(const DmValues& values,
                                        const std::map<std::string, DmValue>& tags) {
    std::optional<std::string> best;
    // Starting at -1 lets an image whose size reads as 0 still be chosen when it is the only one.
    double bestPixels = -1;
    const std::string prefix = "ImageList/";
    const std::string suffix = "/ImageData/Data";
    for (const auto& [path, value] : tags) {
        // Only paths of the form ImageList/<something>/ImageData/Data qualify. The length test
        // requires something between prefix and suffix.
        if (path.rfind(prefix, 0) != 0 || path.size() <= prefix.size() + suffix.size() ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // This drops "/Data", leaving the ImageData group the other helpers extend.
        const std::string image = path.substr(0, path.size() - std::string("/Data").size());
        const double w = values.number(image + "/Dimensions/0").value_or(0);
        // A missing width gives 0 pixels, and a missing height alone gives width × 1.
        const double h = values.number(image + "/Dimensions/1").value_or(1);
        // The strict comparison keeps the first of equal sizes in the map's order, which is
        // lexicographic: "ImageList/10" precedes "ImageList/2".
        if (w * h > bestPixels) {
            bestPixels = w * h;
            best = image;
        }
    }
    return best;
}

ImageCalibration calibrationOf(const DmValues& values, const std::string& imageData) {
    ImageCalibration c;
    const std::string axis = imageData + "/Calibrations/Dimension/0/";
    const std::optional<double> scale = values.number(axis + "Scale");
    const std::optional<std::string> unit = values.text(axis + "Units");
    // Scale and unit are taken only together, and only for a positive finite scale with a
    // non-empty unit.
    if (scale && std::isfinite(*scale) && *scale > 0 && unit && !unit->empty()) {
        c.scale = *scale;
        c.scaleUnit = *unit;
    }
    // The microscope's figures sit beside the image data, in its tags.
    const std::string image =
        imageData.substr(0, imageData.size() - std::string("/ImageData").size());
    const std::string microscope = image + "/ImageTags/Microscope Info/";
    if (const std::optional<double> volts = values.number(microscope + "Voltage");
        volts && std::isfinite(*volts) && *volts > 0)
        c.voltageKv = *volts / 1000;
    for (const char* name : {"Camera Length", "STEM Camera Length"})
        if (const std::optional<double> mm = values.number(microscope + name);
            !c.cameraLengthMm && mm && std::isfinite(*mm) && *mm > 0)
            c.cameraLengthMm = *mm;
    return c;
}

}  // namespace

// Needs 16 bytes, enough for a version 4 header. The version is a big-endian word of 3 or 4.
bool looksLikeDm(std::string_view bytes) {
    if (bytes.size() < 16) return false;
    const auto at = [&](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const bool version3or4 = at(0) == 0 && at(1) == 0 && at(2) == 0 && (at(3) == 3 || at(3) == 4);
    if (!version3or4) return false;
    // The byte-order word: 0 or 1, big-endian.
    const std::size_t order = at(3) == 3 ? 8 : 12;
    return at(order) == 0 && at(order + 1) == 0 && at(order + 2) == 0 && at(order + 3) <= 1;
}

DecodedRecording decodeDm(std::string_view bytes) {
    if (!looksLikeDm(bytes))
        return DecodedRecording::failure("not a DigitalMicrograph file of version 3 or 4");
    const int version = static_cast<uint8_t>(bytes[3]);
    // The last byte of the order word is read: 1 means little-endian values.
    const bool littleEndian = static_cast<uint8_t>(bytes[version == 3 ? 11 : 15]) == 1;
    DmParser parser(bytes, version);
    // The root group follows the 12- or 16-byte header.
    if (!parser.parse(version == 3 ? 12 : 16)) return DecodedRecording::failure(parser.error());
    const DmValues values(bytes, littleEndian, parser.tags());

    const std::optional<std::string> image = largestImage(values, parser.tags());
    if (!image) return DecodedRecording::failure("the file holds no image");
    const std::optional<double> code = values.number(*image + "/DataType");
    if (!code) return DecodedRecording::failure("the image has no data type");
    const DmPixelType* pixel = nullptr;
    // The int64 code is compared with the double, so a non-whole code such as 2.5 matches none and
    // is refused.
    for (const DmPixelType& p : kPixelTypes)
        if (p.code == *code) pixel = &p;
    if (!pixel) return DecodedRecording::failure(typeRefusal(*code));

    const std::optional<double> width = values.number(*image + "/Dimensions/0");
    const std::optional<double> height = values.number(*image + "/Dimensions/1");
    if (!width || !height) return DecodedRecording::failure("the image is not two-dimensional");
    // The negated comparison also refuses NaN. The min keeps the conversion to int64 in range, and
    // the clamp does the same for the message.
    if (!(*width >= 1 && *height >= 1) ||
        !rasterSizeAllowed(static_cast<int64_t>(std::min(*width, 1e9)),
                           static_cast<int64_t>(std::min(*height, 1e9))))
        return DecodedRecording::failure(
            sizeRefusal(static_cast<long long>(std::clamp(*width, -1e15, 1e15)),
                        static_cast<long long>(std::clamp(*height, -1e15, 1e15))));
    // These conversions fit, because rasterSizeAllowed accepted both sides.
    const int w = static_cast<int>(*width);
    const int h = static_cast<int>(*height);
    double frames = 1;
    // Axes past the second are multiplied into a frame count; values below 1 count as 1. The count
    // only feeds the note.
    for (int axis = 2; axis < 8; ++axis)
        if (const std::optional<double> n =
                values.number(*image + "/Dimensions/" + std::to_string(axis)))
            frames *= std::max(*n, 1.0);

    // The path exists: largestImage chose the image from a path ending in /Data.
    const DmValue& data = *values.find(*image + "/Data");
    // For example, 512 × 512 int16 pixels need 524288 bytes. Larger data, such as a stack, is
    // accepted and only its first frame is read.
    const uint64_t needed = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * pixel->bytes;
    if (data.size < needed)
        return DecodedRecording::failure(
            "the image data hold " + std::to_string(data.size) + " bytes; " + std::to_string(w) +
            " x " + std::to_string(h) + " pixels need " + std::to_string(needed));
    DecodedRecording out;
    out.values = SampleRaster(w, h, pixel->type);
    for (int y = 0; y < h; ++y) {
        std::byte* row = out.values.row(y);
        for (int x = 0; x < w; ++x) {
            unsigned char raw[8];
            const std::size_t at =
                data.offset + (static_cast<std::size_t>(y) * w + x) * pixel->bytes;
            // Each value is brought into the machine's order before it is stored.
            values.load(at, pixel->bytes, raw);
            if (pixel->code == 9) {  // int8 widened to int16
                // Sign extension keeps an int8 of -3 as -3 in the int16 raster.
                const int16_t wide = static_cast<int8_t>(raw[0]);
                std::memcpy(row + 2 * static_cast<std::size_t>(x), &wide, 2);
            } else {
                std::memcpy(row + pixel->bytes * static_cast<std::size_t>(x), raw, pixel->bytes);
            }
        }
    }
    out.calibration = calibrationOf(values, *image);
    if (frames > 1)
        out.note = "the first of " +
                   std::to_string(static_cast<long long>(std::min(frames, 1e15))) +
                   " images is shown";
    return out;
}

}  // namespace quarlo
