// peer_imgui.cpp: the same three cases as the real path (bench/realpath.lua),
// drawn by the peer GUI Dear ImGui (Debian's libimgui-dev) through a minimal
// renderer on raylib's GL layer, in a real window under Xvfb and callgrind.
//
//   valgrind --tool=callgrind --toggle-collect='bench_peer_*' peer_imgui SCENE N1 N2
//
// SCENE is scene_capture's list of 1000 controls. Every measured case is one
// frame of its own in three measured parts, each written out by callgrind as
// a profile of its own (CALLGRIND_DUMP_STATS_AT), in this order:
//   bench_peer_build    ImGui::NewFrame, the controls, ImGui::Render: all of
//                       Dear ImGui's own work, its vertex building included
//   bench_peer_submit   the renderer: every command's triangles into raylib's
//                       batch through rlgl's per-vertex calls, on the font
//                       atlas as a raylib texture, one scissor per command
//   bench_peer_flush    the last flush of the batch (raylib's upload and
//                       draw calls, and the GL driver under them)
// A scissor change flushes the batch inside the submission; run.py counts
// that flush (everything under rlDrawRenderBatch) with the last one.
// The cases: a button with a 10-glyph label N1 and N2 times, a text of 10
// glyphs and one of 20 glyphs N1 and N2 times, and the scene once. Prints
// the order of the profiles ("peer order NAME:N:PART ...") and what the
// scene's frame held.
#include "imgui.h"
#include "raylib.h"
#include "rlgl.h"

#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1200, kHeight = 780;

enum class Kind { Button, Label, CheckBox, Slider, Toggle, ProgressBar, StatusBar, TextBox, ComboBox };

struct Control {
    Kind kind;
    float x, y, w, h;
    float value;
    bool flag;
    int active;
    std::string text;
    std::string id;  // a hidden label for the controls without a text of their own
    char buffer[32];
};

std::vector<Control> LoadScene(const char *path)
{
    static const char *const names[] = {"button", "label", "checkbox", "slider", "toggle",
                                        "progressbar", "statusbar", "textbox", "combobox"};
    std::vector<Control> scene;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, x, y, w, h, value, text;
        std::getline(fields, kind, '\t');
        std::getline(fields, x, '\t');
        std::getline(fields, y, '\t');
        std::getline(fields, w, '\t');
        std::getline(fields, h, '\t');
        std::getline(fields, value, '\t');
        std::getline(fields, text);
        Control c{};
        int k = 0;
        while (k < 9 && kind != names[k]) k++;
        if (k == 9) {
            std::fprintf(stderr, "peer_imgui: bad scene line: %s\n", line.c_str());
            std::exit(1);
        }
        c.kind = static_cast<Kind>(k);
        c.x = std::stof(x);
        c.y = std::stof(y);
        c.w = std::stof(w);
        c.h = std::stof(h);
        c.value = std::stof(value);
        c.flag = c.value != 0;
        c.active = static_cast<int>(c.value);
        c.text = text;
        c.id = "##" + std::to_string(scene.size());
        std::snprintf(c.buffer, sizeof c.buffer, "%s", text.c_str());
        scene.push_back(c);
    }
    return scene;
}

// Dear ImGui's nearest counterpart of each of the GUI's controls, at the
// control's rectangle, in its default style: a toggle and a status bar are
// buttons (a frame with its text; Dear ImGui has neither).
void Scene(std::vector<Control> &scene)
{
    for (Control &c : scene) {
        ImGui::SetCursorScreenPos(ImVec2(c.x, c.y));
        switch (c.kind) {
        case Kind::Button: ImGui::Button(c.text.c_str(), ImVec2(c.w, c.h)); break;
        case Kind::Label: ImGui::TextUnformatted(c.text.c_str()); break;
        case Kind::CheckBox: ImGui::Checkbox(c.text.c_str(), &c.flag); break;
        case Kind::Slider:
            ImGui::SetNextItemWidth(c.w);
            ImGui::SliderFloat(c.text.c_str(), &c.value, 0, 100, "");
            break;
        case Kind::Toggle: ImGui::Button(c.text.c_str(), ImVec2(c.w, c.h)); break;
        case Kind::ProgressBar: ImGui::ProgressBar(c.value / 100, ImVec2(c.w, c.h), ""); break;
        case Kind::StatusBar: ImGui::Button(c.text.c_str(), ImVec2(c.w, c.h)); break;
        case Kind::TextBox:
            ImGui::SetNextItemWidth(c.w);
            ImGui::InputText(c.id.c_str(), c.buffer, sizeof c.buffer);
            break;
        case Kind::ComboBox:
            ImGui::SetNextItemWidth(c.w);
            ImGui::Combo(c.id.c_str(), &c.active, "One\0Two\0Three\0");
            break;
        }
    }
}

// One frame of Dear ImGui with `draw` inside a window that covers the screen
// and draws nothing of its own.
template <typename Draw> void Build(Draw draw)
{
    ImGuiIO &io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(4, 4);  // over the measured button and labels, outside every control of the scene
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    ImGui::Begin("scene", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
    draw();
    ImGui::End();
    ImGui::Render();
}

// The renderer: triangles through rlgl, one scissor per command.
void Submit(const ImDrawData *data)
{
    for (int n = 0; n < data->CmdListsCount; n++) {
        const ImDrawList *list = data->CmdLists[n];
        const ImDrawVert *vertices = list->VtxBuffer.Data;
        const ImDrawIdx *indices = list->IdxBuffer.Data;
        for (const ImDrawCmd &cmd : list->CmdBuffer) {
            const ImVec4 clip = cmd.ClipRect;
            rlDrawRenderBatchActive();
            rlEnableScissorTest();
            rlScissor(static_cast<int>(clip.x), kHeight - static_cast<int>(clip.w), static_cast<int>(clip.z - clip.x),
                      static_cast<int>(clip.w - clip.y));
            rlSetTexture(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
            rlBegin(RL_TRIANGLES);
            for (unsigned i = 0; i < cmd.ElemCount; i++) {
                const ImDrawVert &v = vertices[cmd.VtxOffset + indices[cmd.IdxOffset + i]];
                const ImU32 c = v.col;
                rlColor4ub(static_cast<unsigned char>(c >> IM_COL32_R_SHIFT), static_cast<unsigned char>(c >> IM_COL32_G_SHIFT),
                           static_cast<unsigned char>(c >> IM_COL32_B_SHIFT), static_cast<unsigned char>(c >> IM_COL32_A_SHIFT));
                rlTexCoord2f(v.uv.x, v.uv.y);
                rlVertex2f(v.pos.x, v.pos.y);
            }
            rlEnd();
            rlSetTexture(0);
        }
    }
    rlDrawRenderBatchActive();
    rlDisableScissorTest();
}

}  // namespace

// The measured parts: callgrind counts only inside these (--toggle-collect).
extern "C" {
__attribute__((noinline)) void bench_peer_build(std::vector<Control> *scene, const char *text, int count)
{
    if (scene != nullptr) {
        Build([&] { Scene(*scene); });
    } else if (count < 0) {
        Build([&] {
            for (int i = 0; i < -count; i++) {
                ImGui::SetCursorScreenPos(ImVec2(0, 0));
                ImGui::TextUnformatted(text);
            }
        });
    } else {
        Build([&] {
            for (int i = 0; i < count; i++) {
                ImGui::SetCursorScreenPos(ImVec2(0, 0));
                ImGui::Button(text, ImVec2(200, 30));
            }
        });
    }
    CALLGRIND_DUMP_STATS_AT("bench_peer_build");
}

__attribute__((noinline)) void bench_peer_submit(void)
{
    Submit(ImGui::GetDrawData());
    CALLGRIND_DUMP_STATS_AT("bench_peer_submit");
}

__attribute__((noinline)) void bench_peer_flush(void)
{
    rlDrawRenderBatchActive();
    CALLGRIND_DUMP_STATS_AT("bench_peer_flush");
}
}  // extern "C"

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCENE N1 N2\n", argv[0]);
        return 2;
    }
    std::vector<Control> scene = LoadScene(argv[1]);
    const int n1 = std::atoi(argv[2]), n2 = std::atoi(argv[3]);

    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(0);
    InitWindow(kWidth, kHeight, "peer: real path");
    if (!IsWindowReady()) return 1;
    SetTargetFPS(0);

    ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    unsigned char *pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    Image atlas{pixels, width, height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    Texture2D texture = LoadTextureFromImage(atlas);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.id)));

    struct Case {
        const char *name;
        int n;
        std::vector<Control> *scene;
        const char *text;
        int count;  // buttons, or minus the texts
    };
    const char *ten = "Open files", *twenty = "Open filesOpen files";
    const Case cases[] = {
        {"button", n1, nullptr, ten, n1},       {"button", n2, nullptr, ten, n2},
        {"label10", n1, nullptr, ten, -n1},     {"label10", n2, nullptr, ten, -n2},
        {"label20", n1, nullptr, twenty, -n1},  {"label20", n2, nullptr, twenty, -n2},
        {"scene", 1, &scene, nullptr, 0},
    };
    // Warm-up: Dear ImGui settles its window and font caches over the first
    // frames; then every case runs twice, and run.py keeps the second pass.
    const auto frame = [](const Case &c) {
        BeginDrawing();
        ClearBackground(Color{245, 245, 245, 255});
        rlDrawRenderBatchActive();
        bench_peer_build(c.scene, c.text, c.count);
        bench_peer_submit();
        bench_peer_flush();
        EndDrawing();
    };
    for (int i = 0; i < 3; i++)
        for (const Case &c : cases) frame(c);
    std::string order;
    for (int pass = 0; pass < 2; pass++) {
        for (const Case &c : cases) {
            frame(c);
            for (const char *part : {"build", "submit", "flush"})
                order += std::string(" ") + c.name + ":" + std::to_string(c.n) + ":" + part;
        }
    }
    // What the scene's frame holds.
    Build([&] { Scene(scene); });
    const ImDrawData *data = ImGui::GetDrawData();
    int commands = 0;
    for (int n = 0; n < data->CmdListsCount; n++) commands += data->CmdLists[n]->CmdBuffer.Size;
    std::printf("peer order%s\n", order.c_str());
    std::printf("peer scene controls=%zu vertices=%d indices=%d commands=%d\n", scene.size(), data->TotalVtxCount,
                data->TotalIdxCount, commands);
    ImGui::DestroyContext();
    UnloadTexture(texture);
    CloseWindow();
    return 0;
}
