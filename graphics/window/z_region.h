// zolt::awt::ZRegion and ZRectRegion: an owned painting region, and one made from a rectangle given by
// its position and size.
#pragma once

#include "platform/paint/paint_service.h"

#include <memory>

namespace zolt::awt {

class ZRegion {
public:
    ZRegion(const ZRegion&) = delete;
    ZRegion& operator=(const ZRegion&) = delete;
    virtual ~ZRegion() = default;

    // Null when the region could not be made.
    const platform::paint::Region* getHandle() const { return handle.get(); }

protected:
    explicit ZRegion(std::unique_ptr<platform::paint::Region> handle) : handle(std::move(handle)) {}

private:
    std::unique_ptr<platform::paint::Region> handle;
};

class ZRectRegion : public ZRegion {
public:
    // The rectangle from (x, y) to (x + width, y + height), the far edges excluded.
    ZRectRegion(int x, int y, int width, int height)
        : ZRegion(platform::paint::paintService().createRectRegion({x, y, x + width, y + height})) {}
};

} // namespace zolt::awt
