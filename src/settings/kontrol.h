#pragma once
// The menu's control panel: three sky buttons, three quality buttons, the first-play flag,
// the two store pages and quit. It keeps nothing: a sky lasts until the next scene load and
// the quality buttons store nothing, so the settings screen keeps its own stored choice.
// The store addresses live in assets/config/store_pages.json ("rate", "more").

#include <string>

#include "platform/core/component.h"
#include "platform/render/render_assets.h"

namespace gw {

class kontrol : public Component {
  public:
    AssetRef<Material> bir;  // sky materials
    AssetRef<Material> iki;
    AssetRef<Material> uc;

    void skydegis();
    void skydegis2();
    void skydegis3();
    void yuksek();
    void orta();
    void lows();
    void ilktamam();
    void rate();
    void more();
    void cikis();

    std::string ValidateLoaded() const override;

  private:
    void SetSky(const AssetRef<Material>& sky);
    void OpenStorePage(const char* which);
};

}  // namespace gw
