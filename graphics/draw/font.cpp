/*
 * Holds the description of a font and at most one platform font made from it. Changing size, style
 * or face leaves an existing platform font alone; the change takes effect at the next
 * createHandle, which packs the description into a request. When creation fails the handle is null
 * and the face is reported.
 */
#include "graphics/draw/font.h"

#include "foundation/zmessage_box.h"

#include <mutex>
#include <set>

namespace zolt::dxt {
namespace {

// Says once for each face name that no font can be made for it: text in it is drawn empty.
void reportMissing(const std::u16string& face) {
    static std::mutex mutex;
    static std::set<std::u16string> reported;
    {
        // The lock ends before the message box is shown, so an open box does not hold up a report
        // from another thread.
        const std::lock_guard lock(mutex);
        if (!reported.insert(face).second) {
            return;
        }
    }
    const std::u16string text = u"フォントが見つかりませんでした。：" + face;
    util::ZMessageBox::error(u"Font::createHandle()", text.c_str());
}

} // namespace

Font::Font() : Font(23, u"ＭＳ ゴシック") {}

Font::Font(int size, const char16_t* face) : size_(size) {
    setFace(face);
}

Font Font::emptyFont() {
    return Font(20, u"");
}

// The escapement is not taken: a copy starts at 0, and an assignment keeps the target's own.
Font::Font(const Font& other) : size_(other.size_), style_(other.style_), face_(other.face_) {}

Font& Font::operator=(const Font& other) {
    if (this != &other) {
        size_ = other.size_;
        style_ = other.style_;
        face_ = other.face_;
        handle_.reset();
    }
    return *this;
}

Font::~Font() = default;

void Font::setFace(const char16_t* face) {
    face_ = face ? std::u16string(face).substr(0, faceLimit) : std::u16string();
}

int Font::getWeight() const {
    if (style_ & LIGHT) {
        return platform::text::FW_LIGHT;
    }
    return (style_ & BOLD) ? platform::text::FW_BOLD : platform::text::FW_NORMAL;
}

platform::text::FontRequest Font::toRequest() const {
    using namespace platform::text;
    FontRequest request;
    request.height = size_;
    request.width = 0;
    // Both angles get the same value, so the characters turn together with their line.
    request.escapement = escapement_;
    request.orientation = escapement_;
    request.weight = getWeight();
    request.italic = (style_ & ITALIC) != 0;
    request.underline = (style_ & UNDERLINE) != 0;
    request.strikeOut = (style_ & STRIKE_OUT) != 0;
    request.charset = SHIFTJIS_CHARSET;
    request.outPrecision = OUT_DEFAULT_PRECIS;
    request.clipPrecision = CLIP_CHARACTER_PRECIS;
    request.quality = ANTIALIASED_QUALITY;
    request.pitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    request.face = face_;
    return request;
}

platform::text::Font* Font::createHandle() {
    // The old font goes before the new one is requested, so pointers from an earlier call are
    // invalid afterwards even if creation fails.
    handle_.reset();
    handle_ = platform::text::textService().createFont(toRequest());
    if (!handle_) {
        reportMissing(face_);
    }
    return handle_.get();
}

} // namespace zolt::dxt
