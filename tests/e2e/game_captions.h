// The captions of the game's window and of its boxes, by which the e2e programs find them on the screen.
#pragma once

namespace e2e {

inline constexpr const char* gameCaption = "Vesk－Halvek－";
// The quit prompt that the close box opens.
inline constexpr const char* promptCaption = "終了確認";
// The box of a framework exception, after which the game ends.
inline constexpr const char* fatalBoxCaption = "致命的なエラーが発生しました。";
// The logo scene's box, the first one a start without the data tree (or without its first picture)
// shows.
inline constexpr const char* logoBoxCaption = "LogoScene::create()";

} // namespace e2e
