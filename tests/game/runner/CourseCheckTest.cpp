/*
 * Checks CheckCourses by building small template documents in JSON, loading them into an
 * AssetDatabase and comparing the reported errors. GoodCourse and Branch form a valid branching
 * course, and the failing cases each make a small edit to a fresh copy of it. Check does the
 * loading and returns just the errors of the course check. The edits and the expected error paths
 * address objects by their index in the children arrays, so the order of objects in GoodCourse is
 * part of the contract.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "game/runner/CourseCheck.hpp"

using namespace splice;
using nlohmann::json;

namespace {

// The id must match the one given to Object, or to a template instance: "right" names the instance
// of Branch and stands for the segment on that template's root.
json Ref(const std::string& id) {
    return json{{"ref", id}};
}

json Component(const std::string& type, json fields = json::object()) {
    return json{{"type", type}, {"fields", std::move(fields)}};
}

json Object(const std::string& name, const std::string& id, json components) {
    return json{{"name", name}, {"id", id}, {"components", std::move(components)}};
}

// start -> enter (split) -> left | right -> finish; the right branch is a nested template
// instance whose root carries the segment.
json GoodCourse() {
    // levelType 0 makes this a course to be checked; the last test uses 1 for a level that is
    // skipped.
    json root = {{"name", "Course"},
                 {"components", json::array({Component("Level", {{"levelType", 0}})})}};
    // Indexes used by the cases: 0 Start, 1 Enter, 2 Left, 3 the Branch instance, 4 Finish.
    // Enter's PathSegment has no childSegments on purpose, since the PathSplit beside it leads on
    // through its exitPaths. New objects belong at the end, or the paths in the cases shift.
    root["children"] = json::array({
        Object("Start", "start",
               {Component("PathSegment", {{"childSegments", {Ref("enter")}}}),
                Component("PathStart")}),
        Object("Enter", "enter",
               {Component("PathSegment"),
                Component("PathSplit", {{"enterPath", Ref("enter")},
                                        {"exitPaths", {Ref("left"), Ref("right")}}})}),
        Object("Left", "left", {Component("PathSegment", {{"childSegments", {Ref("finish")}}})}),
        json{{"template", "Branch"}, {"id", "right"}},
        Object("Finish", "finish", {Component("PathSegment"), Component("PathFinishPedestals")}),
    });
    return root;
}

// The nested piece: a segment that leads on to its own inner end, which finishes.
json Branch() {
    json root =
        Object("Branch", "branch", {Component("PathSegment", {{"childSegments", {Ref("inner")}}})});
    // Inner finishes with PathFinish while the outer course uses PathFinishPedestals, so the valid
    // course holds both kinds of finish.
    root["children"] = json::array(
        {Object("Inner", "inner", {Component("PathSegment"), Component("PathFinish")})});
    return root;
}

// One way to break the course: breakIt edits a fresh GoodCourse in place, and errors lists what
// must be reported, in the order of reporting.
struct Case {
    const char* name;
    std::function<void(json&)> breakIt;
    // Each expected error: the JSON path and a part of the message.
    std::vector<std::pair<std::string, std::string>> errors;
};

// The branch with plain scenery enough to make it a large template, kept packed.
json LargeBranch() {
    json root = Branch();
    // The trees go in after Inner, so children[0] is still the segment that finishes the branch.
    for (int i = 0; i < 80; ++i) {
        root["children"].push_back(
            json{{"name", "Tree" + std::to_string(i)}, {"position", {i, 0, 2.5}}});
    }
    return root;
}

// The course becomes /templates/0 and the branch /templates/1, which is where the expected paths
// begin. Loading writes to its own report, which must be clean, so whatever is returned comes from
// CheckCourses.
std::vector<engine::ContentError> Check(const json& course, const json& branch = Branch()) {
    engine::AssetDatabase database;
    engine::ContentReport loading;
    database.LoadDocument(
        json{{"templates", json::array({{{"name", "Course"}, {"root", course}},
                                        {{"name", "Branch"}, {"root", branch}}})}},
        "course.json", loading);
    EXPECT_TRUE(loading.ok());
    engine::ContentReport report;
    CheckCourses(database, report);
    return report.errors();
}

TEST(CourseCheckTest, ARunnableCourseWithASplitAndANestedBranchPasses) {
    EXPECT_TRUE(Check(GoodCourse()).empty());
    // Built on its own to prove that this many children really cross the packing limit; otherwise
    // the next check could pass without touching a packed template.
    const engine::Template large("Branch", "course.json", "/templates/1", LargeBranch());
    ASSERT_TRUE(large.isPacked());
    EXPECT_TRUE(Check(GoodCourse(), LargeBranch()).empty()) << "a nested template kept packed";
    // The packed branch's fields are still read after its walk: a dead end inside it is found.
    json deadEnd = LargeBranch();
    deadEnd["children"][0]["components"][0]["fields"].erase("childSegments");
    // Without its PathFinish, Inner neither finishes nor names a successor, which makes it a dead
    // end.
    deadEnd["children"][0]["components"].erase(1);
    EXPECT_FALSE(Check(GoodCourse(), deadEnd).empty());
}

TEST(CourseCheckTest, BrokenRunnerCoursesAreReportedWithTheirFileAndPath) {
    const std::string root = "/templates/0/root";
    // Child 1 is Enter, and its component 1 is the PathSplit.
    const std::string enterSplit = root + "/children/1/components/1/fields";
    const Case cases[] = {
        {"an empty level",
         [](json& c) { c.erase("children"); },
         {{root, "no PathSegment"}, {root, "no PathStart"}, {root, "no PathFinish"}}},
        {"no start",
         [](json& c) { c["children"][0]["components"].erase(1); },
         {{root, "no PathStart"}}},
        {"no finish",
         [](json& c) {
             // Both finishes have to go: the pedestals are removed here and the Branch instance,
             // which carries a PathFinish inside, is replaced by a plain segment below. Finish
             // then has neither a finish component nor a successor, hence the second expected
             // error.
             c["children"][4]["components"].erase(1);
             c["children"][3] =
                 Object("Right", "right",
                        {Component("PathSegment", {{"childSegments", {Ref("finish")}}})});
         },
         {{root, "no PathFinish or PathFinishPedestals"},
          {root + "/children/4/components/0", "'Finish' has no childSegments"}}},
        {"a split with one exit",
         [](json& c) { c["children"][1]["components"][1]["fields"]["exitPaths"] = {Ref("left")}; },
         {{enterSplit + "/exitPaths", "exactly two exitPaths"}}},
        {"a split without an enter segment",
         [](json& c) { c["children"][1]["components"][1]["fields"].erase("enterPath"); },
         {{enterSplit + "/enterPath", "no enterPath"},
          {root + "/children/1/components/0", "has no childSegments"}}},
        {"an enter segment that leads on by itself",
         [](json& c) {
             // The split decides where racers go after its enter segment, so a successor of that
             // segment's own is a conflict.
             c["children"][1]["components"][0]["fields"]["childSegments"] = {Ref("left")};
         },
         {{root + "/children/1/components/0/fields/childSegments", "must have no childSegments"}}},
        {"a dead end",
         [](json& c) { c["children"][2]["components"][0]["fields"].erase("childSegments"); },
         {{root + "/children/2/components/0", "'Left' has no childSegments"}}},
        {"a successor that names nothing",
         [](json& c) {
             // A reference to an unknown id still loads without an error, as Check requires, and
             // is caught by the course check.
             c["children"][0]["components"][0]["fields"]["childSegments"] = {Ref("nowhere")};
         },
         {{root + "/children/0/components/0/fields/childSegments/0", "names no PathSegment"}}},
        {"an exit that is no segment",
         [](json& c) {
             // Sign exists and has an id but carries no PathSegment, so the reference resolves to
             // an object and must still be refused.
             c["children"].push_back(json{{"name", "Sign"}, {"id", "sign"}});
             c["children"][1]["components"][1]["fields"]["exitPaths"][1] = Ref("sign");
         },
         {{enterSplit + "/exitPaths/1", "names no PathSegment"}}},
    };
    for (const Case& c : cases) {
        json course = GoodCourse();
        c.breakIt(course);
        const std::vector<engine::ContentError> errors = Check(course);
        // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(errors.size(), c.errors.size()) << c.name;
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].file, "course.json") << c.name;
            EXPECT_EQ(errors[i].path, c.errors[i].first) << c.name << ": " << errors[i].message;
            EXPECT_NE(errors[i].message.find(c.errors[i].second), std::string::npos)
                << c.name << ": " << errors[i].message;
        }
    }
}

TEST(CourseCheckTest, FightLevelsAndOtherTemplatesAreLeftAlone) {
    // It has no segments, start or finish, which gives three errors in the "an empty level" case
    // where levelType is 0.
    json fight = {{"name", "Arena"},
                  {"components", json::array({Component("Level", {{"levelType", 1}})})}};
    EXPECT_TRUE(Check(fight).empty());
    // No Level component at all, so there is no course to check.
    EXPECT_TRUE(Check(json{{"name", "Tree"}}).empty());
}

}  // namespace
