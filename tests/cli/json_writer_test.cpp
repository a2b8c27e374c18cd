#include "cli/json_writer.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quarlo {
namespace {

TEST(JsonWriter, NestsAndSeparatesValues) {
    JsonWriter json;
    json.beginObject()
        .key("a")
        .value(1)
        .key("list")
        .beginArray()
        .value(0.5)
        .value(true)
        .null()
        .endArray()
        .key("s")
        .value(std::string_view("q\"\\\n\x01"))
        .key("inf")
        .value(std::numeric_limits<double>::infinity())
        .endObject();
    EXPECT_EQ(json.text(), R"({"a":1,"list":[0.5,true,null],"s":"q\"\\\n\u0001","inf":null})");
}

TEST(JsonWriter, FloatsKeepTheirShortestForm) {
    JsonWriter json;
    json.beginArray().value(0.42767f).value(20.4f).endArray();
    EXPECT_EQ(json.text(), "[0.42767,20.4]");
}

}  // namespace
}  // namespace quarlo
