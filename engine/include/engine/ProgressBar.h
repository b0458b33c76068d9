// A sprite shown filled by a percentage. Bar type: the shown part grows
// from the midpoint along the axes whose change rate is 1.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

#include <memory>

namespace engine {

class ProgressBar : public Node {
public:
    enum class Type { Bar };

    static std::unique_ptr<ProgressBar> create(const std::string& file);

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    /// (0, y) fills from the left end, (1, y) from the right.
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    Vec2 getMidpoint() const { return m_midpoint; }
    /// (1, 0): only the x extent changes.
    void setBarChangeRate(Vec2 rate) { m_rate = rate; }
    Vec2 getBarChangeRate() const { return m_rate; }
    void setPercentage(float percent);
    float getPercentage() const { return m_percent; }

    /// The shown part of the picture, in the bar's content coordinates.
    Rect filledRect() const;

protected:
    void draw(Renderer& renderer, const Affine& world) override;

private:
    ProgressBar() = default;

    std::shared_ptr<Texture> m_texture;
    Type m_type = Type::Bar;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    float m_percent = 0;
};

}  // namespace engine
