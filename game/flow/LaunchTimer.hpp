#pragma once

#include <string>

#include "engine/ui/Text.hpp"
#include "game/flow/Singleton.hpp"

namespace splice {

// Measures the real time from the start-up scene to the main scene. The stopwatch is static so
// that it survives the scene switch: the start-up calls StartTimer(), and the LaunchTimer of the
// main scene stops it when it starts and shows the result in its label.
class LaunchTimer : public Singleton<LaunchTimer> {
public:
    // The text shown by the timer's label ("Loaded Time: 1.23 s").
    std::string labelText;
    // The label on screen that shows labelText, if one is authored.
    engine::Ref<engine::Text> label;

    void VisitFields(engine::FieldVisitor& v) override;

    // Creates a fresh stopwatch and starts it.
    static void StartTimer();
    // Stops the stopwatch, writes "Loaded Time: {0} s" with the elapsed seconds (to the
    // hundredth) into the
    // instance's label and resets the stopwatch. Logs an error and changes nothing when
    // StartTimer() has not run in this process.
    static void StopTimer();

protected:
    void Start() override;
};

}  // namespace splice
