#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"
#include "game/progression/RoadEpicGene.hpp"
#include "game/progression/RoadmapSettingsData.hpp"

namespace engine {
class GameObject;
class Image;
class Material;
class RectTransform;
}  // namespace engine

namespace splice {

// One fork of a roadmap picture: a bottom circle, a left and a right branch going up from
// it, and a top-left and a top-right circle where the branches end. Rows of forks make the
// tree; a branch leads to the bottom circle of a fork of the next row (the connected fork),
// or, on the last row, to an end circle that carries an epic ingredient.
//
// Each branch and circle is an empty picture with a fill picture over it; fill pictures are
// drawn with a fill amount 0..1 (branches grow from the bottom circle up).
//
// LeftFill / RightFill(value, immediate, color) colour that branch, the bottom circle and the
// branch's top circle and fill the branch to `value`, at once or over 0.5 s (a running fill
// of the same branch is killed first). Toward a connected fork its bottom circle fills along
// and punches (0.15 on each axis, 0.15 s) when the branch is done; on the last row the end
// circle punches instead (for the right branch the next fork's top-left circle when set,
// since that one stands in for this fork's hidden top-right circle). The other branch's fill
// goes underneath, so the branch just walked draws on top.
//
// The epic icons use the icon material's float "_ColorTextureMask": 0 draws them greyed, 1
// in colour (owned ingredients).
class RoadmapElement : public engine::Component {
public:
    static constexpr float kFillDuration = 0.5f;
    static constexpr float kPunch = 0.15f;
    static constexpr float kPunchDuration = 0.15f;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1.0f;
    static constexpr const char* kColorTextureMask = "_ColorTextureMask";
    // The interface shader of the epic icons when no source material is authored.
    static constexpr const char* kIconShader = "ui_roadmap_icon";

    engine::Ref<engine::Image> baseEmptyImage;
    engine::Ref<engine::Image> rightFillImage;
    engine::Ref<engine::Image> leftFillImage;
    engine::Ref<engine::Image> botEmptyCircleImage;
    engine::Ref<engine::Image> topEmptyRightCircleImage;
    engine::Ref<engine::Image> topEmptyLeftCircleImage;
    engine::Ref<engine::Image> botFillCircleImage;
    engine::Ref<engine::Image> topFillRightCircleImage;
    engine::Ref<engine::Image> topFillLeftCircleImage;
    engine::Ref<engine::RectTransform> botCircle;
    engine::Ref<engine::RectTransform> topRightCircle;
    engine::Ref<engine::RectTransform> topLeftCircle;
    engine::Ref<engine::Image> leftEpicGeneIcon;
    engine::Ref<engine::Image> rightEpicGeneIcon;
    engine::Ref<engine::Image> leftEpicGeneOutline;
    engine::Ref<engine::Image> rightEpicGeneOutline;
    engine::Ref<engine::Material> sourceEpicImageMaterial;
    engine::Ref<engine::GameObject> leftEpicGeneMark;
    engine::Ref<engine::GameObject> rightEpicGeneMark;
    engine::Ref<RoadmapSettingsData> elementSettings;
    std::vector<RoadFillColor> roadFillColors;
    engine::Ref<RoadmapElement> leftConnectedElement;
    engine::Ref<RoadmapElement> rightConnectedElement;
    engine::Ref<RoadmapElement> newTopRightCircle;
    bool isLastRoadElement = false;

    RoadmapElement() { receivesTicks_ = false; }

    void VisitFields(engine::FieldVisitor& v) override;

    // Takes the settings; off the last row the epic icons and both top circles are hidden.
    // The base road and the three empty circles take the settings' empty colours.
    void Initialize(RoadmapSettingsData* settings, bool isLastRoadElement);

    void LeftFill(float value, bool immediate, const engine::Vec4& color);
    void RightFill(float value, bool immediate, const engine::Vec4& color);

    // Colours this fork's bottom fill circle and fills it to `value`, at once or over 0.5 s.
    void FillBottomCircle(float value, bool immediate, const engine::Vec4& color);
    // Both top circles, empty and fill pictures, in `color` (the end circles of the tree).
    void ColorTopCircles(const engine::Vec4& color);
    void SetTopRightCircleShown(bool shown);
    // Puts a gene on the left or the right end circle's icon; null leaves that icon empty.
    void SetEpicGene(bool left, const RoadEpicGene* gene);

    // True while a branch or the bottom circle is still filling.
    bool IsFilling() const;

private:
    void Fill(bool left, float value, bool immediate, const engine::Vec4& color);
    engine::Tween FillTween(engine::Image& image, float value, engine::RectTransform* punch);
    static void Punch(engine::RectTransform* circle);

    engine::Tween leftTween_;
    engine::Tween rightTween_;
    engine::Tween bottomTween_;
};

}  // namespace splice
