/*
 * Draws one fork of the roadmap: two branches, a bottom circle and, on the last row, the end
 * circles with their gene pictures. A fill colours one branch and passes the same amount and
 * colour to the bottom circle of the fork linked beyond it, so a turn lights the road up to the
 * next fork. Initialize decides from the fork's row which circles show, while the links are set
 * from outside once the rows exist. Left, right and bottom fills each keep their own tween, which
 * is killed before a new fill touches the same image.
 */
#include "game/progression/RoadmapElement.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMaterial.hpp"
#include "game/UI/TextureSprite.hpp"

namespace splice {
namespace {

void SetColor(engine::Image* image, const engine::Vec4& color) {
    if (image) {
        image->color = color;
    }
}

float Clamped(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

void SetFill(engine::Image* image, float value) {
    if (image) {
        image->fillAmount = Clamped(value);
    }
}

template <typename T>
void SetShown(T* part, bool shown) {
    if (part) {
        part->gameObject()->SetActive(shown);
    }
}

}  // namespace

void RoadmapElement::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "baseEmptyImage", baseEmptyImage);
    engine::Field(v, "rightFillImage", rightFillImage);
    engine::Field(v, "leftFillImage", leftFillImage);
    engine::Field(v, "botEmptyCircleImage", botEmptyCircleImage);
    engine::Field(v, "topEmptyRightCircleImage", topEmptyRightCircleImage);
    engine::Field(v, "topEmptyLeftCircleImage", topEmptyLeftCircleImage);
    engine::Field(v, "botFillCircleImage", botFillCircleImage);
    engine::Field(v, "topFillRightCircleImage", topFillRightCircleImage);
    engine::Field(v, "topFillLeftCircleImage", topFillLeftCircleImage);
    engine::Field(v, "botCircle", botCircle);
    engine::Field(v, "topRightCircle", topRightCircle);
    engine::Field(v, "topLeftCircle", topLeftCircle);
    engine::Field(v, "leftEpicGeneIcon", leftEpicGeneIcon);
    engine::Field(v, "rightEpicGeneIcon", rightEpicGeneIcon);
    engine::Field(v, "leftEpicGeneOutline", leftEpicGeneOutline);
    engine::Field(v, "rightEpicGeneOutline", rightEpicGeneOutline);
    engine::Field(v, "sourceEpicImageMaterial", sourceEpicImageMaterial);
    engine::Field(v, "leftEpicGeneMark", leftEpicGeneMark);
    engine::Field(v, "rightEpicGeneMark", rightEpicGeneMark);
    engine::Field(v, "elementSettings", elementSettings);
    engine::Field(v, "roadFillColors", roadFillColors);
    engine::Field(v, "leftConnectedElement", leftConnectedElement);
    engine::Field(v, "rightConnectedElement", rightConnectedElement);
    engine::Field(v, "newTopRightCircle", newTopRightCircle);
    engine::Field(v, "isLastRoadElement", isLastRoadElement);
}

void RoadmapElement::Initialize(RoadmapSettingsData* settings, bool isLast) {
    elementSettings = settings;
    isLastRoadElement = isLast;
    // With no settings the colours stay as they are, but the choice of what to show below still
    // applies.
    if (settings) {
        roadFillColors = settings->roadFillColors;
    }
    // Icons are only switched off here; on the last row SetEpicGene decides whether each one
    // shows.
    if (!isLast) {
        SetShown(leftEpicGeneIcon.Get(), false);
        SetShown(rightEpicGeneIcon.Get(), false);
    }
    SetShown(topLeftCircle.Get(), isLast);
    SetShown(topRightCircle.Get(), isLast);
    if (settings) {
        SetColor(baseEmptyImage.Get(), settings->roadEmptyColor);
        SetColor(botEmptyCircleImage.Get(), settings->circleEmptyColor);
        SetColor(topEmptyRightCircleImage.Get(), settings->circleEmptyColor);
        SetColor(topEmptyLeftCircleImage.Get(), settings->circleEmptyColor);
    }
}

void RoadmapElement::LeftFill(float value, bool immediate, const engine::Vec4& color) {
    Fill(true, value, immediate, color);
}

void RoadmapElement::RightFill(float value, bool immediate, const engine::Vec4& color) {
    Fill(false, value, immediate, color);
}

void RoadmapElement::Fill(bool left, float value, bool immediate, const engine::Vec4& color) {
    engine::Image* own = left ? leftFillImage.Get() : rightFillImage.Get();
    engine::Image* other = left ? rightFillImage.Get() : leftFillImage.Get();
    engine::Image* topFill = left ? topFillLeftCircleImage.Get() : topFillRightCircleImage.Get();
    // Puts the opposite branch first among its siblings, so the branch being filled comes after it
    // in sibling order, whichever of the two was filled earlier.
    if (other) {
        other->transform()->SetAsFirstSibling();
    }
    // Colours change at once even for an animated fill; only the fill amount moves over time. The
    // top circle image gets the colour alone.
    SetColor(own, color);
    SetColor(botFillCircleImage.Get(), color);
    SetColor(topFill, color);

    engine::Tween& tween = left ? leftTween_ : rightTween_;
    // An earlier animation would otherwise go on writing the fill amount after this call and undo
    // an immediate clear.
    tween.Kill();
    RoadmapElement* connected = left ? leftConnectedElement.Get() : rightConnectedElement.Get();
    // Without a linked fork the branch ends in an end circle, so there is no further bottom circle
    // to pass the fill to.
    if (!connected) {
        if (immediate || !own) {
            SetFill(botFillCircleImage.Get(), value);
            SetFill(own, value);
            return;
        }
        engine::RectTransform* endCircle = topLeftCircle.Get();
        if (!left) {
            // The circle at the right end may be the left circle of another fork. When
            // newTopRightCircle names that fork, its circle is punched, and this fork's own right
            // circle serves only when it is unset.
            RoadmapElement* next = newTopRightCircle.Get();
            endCircle = next ? next->topLeftCircle.Get() : topRightCircle.Get();
        }
        tween = FillTween(*own, value, endCircle);
        return;
    }
    if (immediate || !own) {
        SetFill(own, value);
    } else {
        // The branch and the next fork's bottom circle are animated side by side over the same
        // duration, and the punch lands on that circle when the branch is full.
        tween = FillTween(*own, value, connected->botCircle.Get());
    }
    // Two neighbouring forks share this circle, so it follows whichever of them was filled last:
    // emptying one branch empties the circle even if the other branch is still full.
    connected->FillBottomCircle(value, immediate, color);
}

void RoadmapElement::FillBottomCircle(float value, bool immediate, const engine::Vec4& color) {
    engine::Image* circle = botFillCircleImage.Get();
    bottomTween_.Kill();
    SetColor(circle, color);
    if (immediate || !circle) {
        SetFill(circle, value);
        return;
    }
    // No punch is asked for, because the branch tween that ends at this circle already punches it.
    bottomTween_ = FillTween(*circle, value, nullptr);
}

engine::Tween RoadmapElement::FillTween(engine::Image& image, float value,
                                        engine::RectTransform* punch) {
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    // Without a tween manager the fill jumps to its end value, the punch is requested at once, and
    // the empty tween returned leaves nothing to kill later.
    if (!tweens) {
        SetFill(&image, value);
        Punch(punch);
        return {};
    }
    // The callbacks run over later frames, so they hold Refs and test them instead of relying on
    // the image and circle to outlive the tween.
    engine::Ref<engine::Image> target(&image);
    engine::Ref<engine::RectTransform> punched(punch);
    engine::Tween tween =
        tweens->To<float>([target] { return target ? target->fillAmount : 0.0f; },
                          [target](const float& amount) { SetFill(target.Get(), amount); },
                          Clamped(value), kFillDuration);
    tween.SetTarget(image);
    if (punch) {
        tween.OnComplete([punched] { Punch(punched.Get()); });
    }
    return tween;
}

void RoadmapElement::Punch(engine::RectTransform* circle) {
    // Tested when the punch is due and not when the fill begins, as the circle may have been
    // hidden or destroyed in the meantime.
    if (!circle || !circle->gameObject()->activeInHierarchy()) {
        return;
    }
    // The earlier punch is ended first, so two of them never drive the scale of one circle
    // together.
    engine::Tweens::Kill(*circle->transform(), true);
    engine::Tweens::PunchScale(*circle->transform(), engine::Vec3(kPunch), kPunchDuration,
                               kPunchVibrato, kPunchElasticity);
}

// Colours the empty and the filled images alike, so the top circles look the same whatever their
// fill amount.
void RoadmapElement::ColorTopCircles(const engine::Vec4& color) {
    SetColor(topEmptyLeftCircleImage.Get(), color);
    SetColor(topFillLeftCircleImage.Get(), color);
    SetColor(topEmptyRightCircleImage.Get(), color);
    SetColor(topFillRightCircleImage.Get(), color);
}

void RoadmapElement::SetTopRightCircleShown(bool shown) {
    SetShown(topRightCircle.Get(), shown);
}

void RoadmapElement::SetEpicGene(bool left, const RoadEpicGene* gene) {
    engine::Image* icon = left ? leftEpicGeneIcon.Get() : rightEpicGeneIcon.Get();
    engine::Image* outline = left ? leftEpicGeneOutline.Get() : rightEpicGeneOutline.Get();
    // The source material lends only its shader name; without one the built-in icon shader name is
    // used.
    const std::string shader =
        sourceEpicImageMaterial ? sourceEpicImageMaterial->shaderName() : std::string(kIconShader);
    if (icon) {
        engine::UiMaterial& material = icon->MaterialInstance();
        if (material.shader() != shader) {
            material.SetShader(shader);
        }
        // Back to the greyed state first, so an icon that showed an owned gene before does not
        // stay in colour for one that is not owned.
        material.SetFloat(kColorTextureMask, 0.0f);
        icon->sprite = SpriteOf(gene ? gene->epicIcon.Get() : nullptr);
        // A null gene clears the picture and hides the icon, which is how Roadmap leaves the right
        // side of a fork empty.
        SetShown(icon, gene != nullptr);
        if (gene && gene->isCompleted) {
            // An owned gene gets a newly made material with the mask at 1, so turning this icon to
            // colour leaves the material of the other icons alone.
            auto owned = std::make_shared<engine::UiMaterial>(shader);
            owned->SetFloat(kColorTextureMask, 1.0f);
            icon->material = std::move(owned);
        }
    }
    if (outline) {
        outline->sprite = SpriteOf(gene ? gene->epicOutline.Get() : nullptr);
        SetShown(outline, gene != nullptr);
    }
}

bool RoadmapElement::IsFilling() const {
    // The bottom tween belongs to the fork that owns the circle, not to the one whose branch
    // started it, so after one animated turn both forks can report true.
    return leftTween_.IsActive() || rightTween_.IsActive() || bottomTween_.IsActive();
}

}  // namespace splice
