#pragma once
// Plays the story of the cut scene on real time: a list of shots from the scene, each
// placing the camera, showing its actors, moving some of them and putting its caption
// in the bar under the picture, with a short dip to black between shots.
//
// Real time, like the cut scene's own 52 s: the film runs at the same pace whatever the
// time scale says.

#include <vector>

#include "frontend/CutSceneShot.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Image;
class Text;
}

class CutSceneDirector : public engine::Component {
public:
    std::vector<CutSceneShot> shots;                 // by ascending start
    std::vector<engine::Ref<engine::SceneObject>> cast; // hidden unless the shot shows them
    engine::Ref<engine::SceneObject> cameraRig;      // none: the object tagged "MainCamera"
    engine::Ref<ui::Text> caption;                   // the subtitle line
    engine::Ref<ui::Image> fade;                     // full-screen black, alpha driven here
    float fadeSeconds = 0.5f;            // real seconds of each half of a dip to black
    float captionLettersPerSecond = 45;  // the subtitle appears at reading pace (> 0)
    float length = 52.0f;                // real seconds: the end of the last shot

    void on_first_frame() override;
    void on_frame() override;

    // Real seconds since the film started (its first frame with no full-screen ad up), and
    // the shot on screen (-1 before the first).
    double Elapsed() const;
    int CurrentShot() const { return current_; }

private:
    void Update();
    void StartShot(int index);
    void PlaceCamera(const CutSceneShot& shot, float t);
    void MoveActors(const CutSceneShot& shot, float t);
    void ShowCaption(const CutSceneShot& shot, float since_start);
    void Fade(float since_start, float until_end, bool last);
    float ShotEnd(int index) const;

    bool playing_ = false; // false while a full-screen ad still covers the first frames
    double started_ = 0.0;
    int current_ = -1;
};
