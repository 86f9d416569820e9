#pragma once
// ImageView: a widget showing one image (a file or an atlas frame), stretched over its
// content size, whole or in nine slices (setSliceInsets) so that a frame keeps its borders;
// loading an image makes the content size the image's size. Anchored at its centre by
// default.
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static std::shared_ptr<ImageView> create();
    // An image view showing `name`; it is made (empty) even when the image is missing.
    static std::shared_ptr<ImageView> create(const std::string& name,
                                             TextureResType type = TextureResType::Local);
    ImageView();

    // Shows `name`; false, with the old image kept, when it cannot be loaded.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const WidgetImage& getImage() const { return m_image; }
    void setSliceInsets(const SliceInsets& insets) { m_insets = insets; }
    const SliceInsets& getSliceInsets() const { return m_insets; }

    const char* getTypeName() const override { return "ImageView"; }
    std::string getImageName() const override { return m_image.getName(); }
    void draw(Renderer& renderer, const Affine& transform, const Color4B& color) override;

private:
    WidgetImage m_image;
    SliceInsets m_insets;
};

}  // namespace engine::ui
