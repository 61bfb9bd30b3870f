/*
 * Turns ingredient data into flask objects for a level and later switches those flasks between
 * open and paid states. The database lists are loaded once, on first need, and the template choice
 * and the open/closed split both read them. SpawnIngredients drives a level: it clears the old
 * flasks, works out which ingredients are usable, writes those the level grants to the player's
 * stash, then instantiates open flasks before closed ones. The resulting spawnedIngredients list
 * is shared state: the selector launch, the paid switch and the opening calls walk it and skip
 * references whose flask is gone. The openedAll flag outlives a respawn, so ResetState has to run
 * before paid states can apply again.
 */
#include "game/laboratory/IngredientsBox.hpp"

#include <algorithm>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/data/Database.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/LevelIngredient.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

bool Contains(const std::vector<IngredientData*>& list, const IngredientData* data) {
    return std::find(list.begin(), list.end(), data) != list.end();
}

// Drops null and keeps the position of the first occurrence, so the order in which lists are
// merged decides the order of the flasks.
void AppendUnique(std::vector<IngredientData*>& list, IngredientData* data) {
    if (data && !Contains(list, data)) {
        list.push_back(data);
    }
}

std::vector<IngredientData*> Resolve(const std::vector<engine::Ref<IngredientData>>& refs) {
    std::vector<IngredientData*> out;
    out.reserve(refs.size());
    for (const auto& ref : refs) {
        AppendUnique(out, ref.Get());
    }
    return out;
}

int StoredLevel() {
    return PlayerData::Instance().level.Value();
}

}  // namespace

IngredientsBox::IngredientsBox() {
    receivesTicks_ = false;
}

IngredientsBox::~IngredientsBox() = default;

void IngredientsBox::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "ingredientTemplate", ingredientTemplate);
    engine::Field(v, "epicIngredientTemplate", epicIngredientTemplate);
    engine::Field(v, "fortuneIngredientTemplate", fortuneIngredientTemplate);
    engine::Field(v, "inactiveStash", inactiveStash);
}

void IngredientsBox::Awake() {
    ingredientSelector = GetComponent<IngredientSelector>();
}

void IngredientsBox::Start() {
    LoadDatas();
}

// Const because the accessors call it; the lists it fills are mutable caches. The loaded flag is
// set only once a database is found, so a call made too early logs an error, leaves the lists
// empty and lets the next call try again.
void IngredientsBox::LoadDatas() const {
    if (datasLoaded_) {
        return;
    }
    IngredientsDatabase* database = Database::GetCollection<IngredientsDatabase>();
    if (!database) {
        engine::Log::Error(
            "IngredientsBox on '{0}': there is no IngredientsDatabase, so no "
            "flasks can be spawned",
            gameObject()->name());
        return;
    }
    datasLoaded_ = true;
    allIngredientDatas_ = Resolve(database->Datas());
    epicIngredientDatas_ = Resolve(database->EpicDatas());
    fortuneIngredientDatas_ = Resolve(database->FortuneDatas());
    fortuneIngredientData_ = database->FortuneData();

    // The prizes go out before the epic ingredients are merged, so an ingredient that is both
    // prize and epic ends up in the list. With all = A, B, F, prizes = F, G and epics = B, G, the
    // result is A, B, G.
    if (Orvel::gameConfig().fortuneIngredient == 1) {
        std::erase_if(allIngredientDatas_, [this](IngredientData* data) {
            return Contains(fortuneIngredientDatas_, data);
        });
    }
    for (IngredientData* epic : epicIngredientDatas_) {
        AppendUnique(allIngredientDatas_, epic);
    }
}

// Refreshes the cached reference whenever a Runtime exists and otherwise falls back on the last
// one, so the result can be null and callers must check it.
Laboratory* IngredientsBox::CurrentLaboratory() {
    if (Runtime* runtime = Runtime::Instance()) {
        laboratory = runtime->Laboratory();
    }
    return laboratory.Get();
}

std::vector<IngredientData*> IngredientsBox::AllIngredientDatas() const {
    LoadDatas();
    std::vector<IngredientData*> all = allIngredientDatas_;
    for (IngredientData* fortune : fortuneIngredientDatas_) {
        AppendUnique(all, fortune);
    }
    return all;
}

// Reads the epic list as it stands without loading it, so LoadDatas must have succeeded earlier;
// before that every ingredient counts as not epic.
bool IngredientsBox::IsEpic(const IngredientData* data) const {
    return Contains(epicIngredientDatas_, data);
}

engine::Template* IngredientsBox::TemplateFor(const IngredientData* data) const {
    // The null test keeps a null ingredient from matching when the database names no fortune
    // ingredient. Fortune is tested first, so it wins over epic.
    if (data && data == fortuneIngredientData_) {
        return fortuneIngredientTemplate.Get();
    }
    return IsEpic(data) ? epicIngredientTemplate.Get() : ingredientTemplate.Get();
}

// Example: working list A, B, C, D, stash A, level entries B (Open) and C (Closed). Only B is
// granted, the stash becomes A, B, the open list is B, A and the closed list is C, D. Granted
// ingredients precede older stashed ones.
void IngredientsBox::SpawnIngredients(const std::vector<LevelIngredient>& levelIngredients) {
    DestroySpawnedIngredients();
    LoadDatas();

    std::vector<IngredientData*> levelFree;
    if (!levelIngredients.empty()) {
        for (const LevelIngredient& entry : levelIngredients) {
            // An entry of another type is merely not granted here; its ingredient still comes open
            // if the stash already holds it.
            if (entry.ingredientType != IngredientType::Open) {
                continue;
            }
            if (!entry.ingredientData) {
                engine::Log::Warning(
                    "IngredientsBox: a level ingredient entry names no "
                    "ingredient; it is left out");
                continue;
            }
            AppendUnique(levelFree, entry.ingredientData.Get());
        }
    } else {
        levelFree = allIngredientDatas_;
    }
    SaveLevelIngredientsToStash(levelFree);

    std::vector<IngredientData*> open = levelFree;
    for (IngredientData* stashed : GetIngredientDatasFromStash()) {
        AppendUnique(open, stashed);
    }
    std::vector<IngredientData*> closed;
    for (IngredientData* data : allIngredientDatas_) {
        if (!Contains(open, data)) {
            closed.push_back(data);
        }
    }
    // Erasing before inserting moves the fortune ingredient to the front without doubling it in
    // the open list, and adds it if it was absent. The stash was written above, so this step saves
    // nothing.
    if (StoredLevel() > 1 && Orvel::gameConfig().fortuneIngredient == 1 && fortuneIngredientData_) {
        std::erase(open, fortuneIngredientData_);
        open.insert(open.begin(), fortuneIngredientData_);
    }
    SpawnIngredientsAsType(open, IngredientType::Open);
    SpawnIngredientsAsType(closed, IngredientType::Closed);
}

// Appends to spawnedIngredients without clearing it, so successive calls accumulate in call order.
// An ingredient that can't get a flask is skipped and the rest still spawn, so the result may be
// shorter than the input.
std::vector<Ingredient*> IngredientsBox::SpawnIngredientsAsType(
    const std::vector<IngredientData*>& datas, IngredientType ingredientType) {
    std::vector<Ingredient*> spawned;
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    for (IngredientData* data : datas) {
        if (!data) {
            continue;
        }
        data->SwiperType = IsEpic(data) ? IngredientSwiperType::Epic : IngredientSwiperType::Common;
        engine::Template* source = TemplateFor(data);
        if (!source || !assets) {
            const char* field = data == fortuneIngredientData_ ? "fortuneIngredientTemplate"
                                : IsEpic(data)                 ? "epicIngredientTemplate"
                                                               : "ingredientTemplate";
            engine::Log::Error("IngredientsBox on '{0}': {1} is not set, so '{2}' gets no flask",
                               gameObject()->name(), field, data->name());
            continue;
        }
        engine::Transform* parent = inactiveStash ? inactiveStash.Get() : transform();
        engine::GameObject* flaskObject = assets->Instantiate(*source, *world(), parent);
        if (!flaskObject) {
            continue;
        }
        Ingredient* flask = flaskObject->GetComponent<Ingredient>();
        if (!flask) {
            engine::Log::Error(
                "IngredientsBox on '{0}': template '{1}' has no Ingredient on its "
                "root",
                gameObject()->name(), source->name());
            // The object already exists in the world at this point, so it is removed here; it
            // never enters spawnedIngredients, and DestroySpawnedIngredients would not find it.
            world()->Destroy(*flaskObject);
            continue;
        }
        // The fortune ingredient overrides the requested type, so it is never initialised as
        // Closed, even when it arrives in the closed list.
        flask->Initialize(
            *data, data == fortuneIngredientData_ ? IngredientType::Fortune : ingredientType);
        spawned.push_back(flask);
        spawnedIngredients.emplace_back(flask);
    }
    return spawned;
}

void IngredientsBox::DestroySpawnedIngredients() {
    for (const auto& flask : spawnedIngredients) {
        if (Ingredient* ingredient = flask.Get()) {
            world()->Destroy(*ingredient->gameObject());
        }
    }
    // The selector's spawn indexes belong to the flasks just destroyed, so they are reset together
    // with the list.
    if (IngredientSelector* selector = ingredientSelector.Get()) {
        selector->ClearSwipersSpawnIndexes();
    }
    spawnedIngredients.clear();
}

// Ingredients are matched by name. A known one keeps its entry and its new mark untouched, and a
// name repeated in the input is stored once because each check sees the entries added before it.
void IngredientsBox::SaveLevelIngredientsToStash(const std::vector<IngredientData*>& datas) {
    if (datas.empty()) {
        return;
    }
    const bool markNew = StoredLevel() > 1;
    PlayerData::Instance().items.Modify([&](std::vector<PlayerData::NewItem>& items) {
        for (const IngredientData* data : datas) {
            if (!data) {
                continue;
            }
            const bool known = std::any_of(items.begin(), items.end(), [&](const auto& item) {
                return item.name == data->name();
            });
            if (!known) {
                items.emplace_back(data->name(), markNew);
            }
        }
    });
}

// Stash entries whose name matches nothing in the working list are passed over silently, so
// renaming an ingredient makes saved entries for it stop resolving.
std::vector<IngredientData*> IngredientsBox::GetIngredientDatasFromStash() const {
    LoadDatas();
    std::vector<IngredientData*> found;
    for (const PlayerData::NewItem& item : PlayerData::Instance().items.Value()) {
        for (IngredientData* data : allIngredientDatas_) {
            if (data->name() == item.name) {
                found.push_back(data);
                break;
            }
        }
    }
    return found;
}

bool IngredientsBox::LaunchSelectorSwiper(IngredientSwiperType swiperType, bool immidiate) {
    IngredientSelector* selector = ingredientSelector.Get();
    if (!selector) {
        return false;
    }
    std::vector<Ingredient*> flasks;
    flasks.reserve(spawnedIngredients.size());
    for (const auto& flask : spawnedIngredients) {
        if (Ingredient* ingredient = flask.Get()) {
            flasks.push_back(ingredient);
        }
    }
    return selector->LaunchSwiper(swiperType, flasks, immidiate);
}

void IngredientsBox::SetOpenedIngredientsAsRewardOrInter() {
    if (openedAll) {
        return;
    }
    const int level = StoredLevel();
    const OrvelGameConfig& config = Orvel::gameConfig();
    const Laboratory* lab = CurrentLaboratory();
    const bool showAds = lab && lab->ShowAds();
    for (const auto& flask : spawnedIngredients) {
        Ingredient* ingredient = flask.Get();
        if (!ingredient || ingredient->IsEmpty() ||
            ingredient->ingredientType() == IngredientType::Closed) {
            continue;
        }
        // Reward is tested first and wins when both switches are 1: at level 3 with ads shown the
        // flask becomes a reward one, at level 1 it is opened. Without a laboratory showAds is
        // false, so everything usable is opened.
        if (level > 1 && config.rewardIngredients == 1 && showAds) {
            ingredient->SetAsReward();
        } else if (level > 1 && config.interIngredients == 1 && showAds) {
            ingredient->SetAsInter();
        } else {
            ingredient->SetOpen();
        }
    }
}

// Closed and empty flasks stay as they are. The flag is what makes this last: later calls of the
// paid switch return early.
void IngredientsBox::SetOpenedIngredients() {
    openedAll = true;
    for (const auto& flask : spawnedIngredients) {
        Ingredient* ingredient = flask.Get();
        if (ingredient && !ingredient->IsEmpty() &&
            ingredient->ingredientType() != IngredientType::Closed) {
            ingredient->SetOpen();
        }
    }
}

// Leaves the flasks' current states alone; only the next paid switch changes them.
// CurrentLaboratory is called for its side effect of refreshing the cached reference.
void IngredientsBox::ResetState() {
    openedAll = false;
    CurrentLaboratory();
}

// Unlike SetOpenedIngredients this includes closed and empty flasks and leaves openedAll unset, so
// a later paid switch can still change them.
void IngredientsBox::OpenAllInradients() {
    for (const auto& flask : spawnedIngredients) {
        if (Ingredient* ingredient = flask.Get()) {
            ingredient->SetOpen();
        }
    }
}

}  // namespace splice
