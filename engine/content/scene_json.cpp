// The scene-file JSON reader: the library's DOM builder behind a listener that keeps track of
// where the parser is, so that its errors can name the object, component and field.
#include "engine/content/scene_json.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace glim::scene_json {

namespace {

using json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<json>;

const std::string NoHolder;

class LocatingBuilder {
  public:
    LocatingBuilder(json& out, std::string_view text) : dom_(out, true), text_(text) {}

    std::string error;

    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return value() && dom_.number_float(v, s);
    }
    bool string(json::string_t& v) {
        if (!frames_.empty() && frames_.back().isObject) {
            Frame& f = frames_.back();
            if (f.key == "name") f.name = v;
            if (f.key == "type") f.type = v;
        }
        return value() && dom_.string(v);
    }
    bool binary(json::binary_t& v) { return value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return open(true) && dom_.start_object(n); }
    bool key(json::string_t& k) {
        frames_.back().key = k;
        frames_.back().keyDone = false;
        return dom_.key(k);
    }
    bool end_object() {
        close();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return open(false) && dom_.start_array(n); }
    bool end_array() {
        close();
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*token*/, const Exception& e) {
        fail(withoutPrefix(e.what()), position);
        return false;
    }

  private:
    struct Frame {
        bool isObject = false;
        std::string key;        ///< objects: the key whose value is being read
        std::string name;       ///< objects: their "name", once read
        std::string type;       ///< objects: their "type", once read
        bool keyDone = false;   ///< objects: the value of `key` has been read whole
        std::size_t count = 0;  ///< arrays: values begun so far
    };

    /// A scalar value: it ends the value of its key at once.
    bool value() {
        began();
        if (!frames_.empty()) frames_.back().keyDone = true;
        return true;
    }
    void began() {
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().count;
    }
    void close() {
        frames_.pop_back();
        if (!frames_.empty()) frames_.back().keyDone = true;
    }

    bool open(bool isObject) {
        began();
        if (static_cast<int>(frames_.size()) >= MaxDepth) {
            fail("nested deeper than " + std::to_string(MaxDepth) + " levels of arrays and objects",
                 std::nullopt);
            return false;
        }
        frames_.push_back({isObject, {}, {}, {}, false, 0});
        return true;
    }

    /// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." ->
    /// "not valid JSON: line 3, column 5: syntax error ..."; other errors keep their own words.
    static std::string withoutPrefix(const std::string& what) {
        auto bracket = what.find("] ");
        std::string out = bracket == std::string::npos ? what : what.substr(bracket + 2);
        if (out.rfind("parse error", 0) != 0) return out;
        auto at = out.find("at line ");
        if (at != std::string::npos) return "not valid JSON: " + out.substr(at + 3);
        auto colon = out.find(": ");
        return "not valid JSON" + (colon == std::string::npos ? "" : out.substr(colon));
    }

    /// "object 'A/B': component 'T': field 'f'" from the frames open at the failure; with
    /// `outermost`, only the first object (a path thousands of levels long helps nobody).
    std::string location(bool outermost = false) const {
        std::string path, component, field;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (!f.isObject) continue;
            const std::string& holder =
                i >= 2 && !frames_[i - 1].isObject ? frames_[i - 2].key : NoHolder;
            // The top of a file is an object of the scene unless it is the scene's wrapper.
            const bool sceneObject =
                i == 0 ? f.key != "objects" : holder == "objects" || holder == "children";
            if (sceneObject) {
                path += (path.empty() ? "" : "/") + (f.name.empty() ? "GameObject" : f.name);
                component.clear();
                const bool holdsMore = f.key == "children" || f.key == "components";
                field = holdsMore || f.keyDone ? "" : f.key;
                if (outermost) break;
            } else if (holder == "components") {
                component = f.type.empty() ? "component " + std::to_string(frames_[i - 1].count - 1)
                                           : "component '" + f.type + "'";
                field = f.keyDone ? "" : f.key;
            }
        }
        std::string out = path.empty() ? "" : "object '" + path + "'";
        if (outermost) return out;
        for (const std::string* part : {&component, &field}) {
            if (part->empty()) continue;
            const std::string text = part == &field ? "field '" + field + "'" : component;
            out += (out.empty() ? "" : ": ") + text;
        }
        return out;
    }

    void fail(const std::string& message, std::optional<std::size_t> position) {
        std::string where = location(!position);
        error = (where.empty() ? "" : where + ": ") + message;
        if (position && message.find(" line ") == std::string::npos) {
            auto [line, column] = lineAndColumn(*position);
            error += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
        }
    }

    std::pair<std::size_t, std::size_t> lineAndColumn(std::size_t position) const {
        position = std::min(position, text_.size());
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < position; ++i)
            if (text_[i] == '\n') ++line, lineStart = i + 1;
        return {line, position - lineStart + 1};
    }

    DomBuilder dom_;
    std::string_view text_;
    std::vector<Frame> frames_;
};

}  // namespace

bool parse(std::string_view text, json& out, std::string& error) {
    LocatingBuilder builder(out, text);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json,
                             /*strict=*/true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        builder.error = e.what();
    }
    if (ok) return true;
    error = builder.error.empty() ? "not valid JSON" : builder.error;
    // Nothing half-built is kept.
    out = json();
    return false;
}

}  // namespace glim::scene_json
