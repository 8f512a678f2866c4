#pragma once

#include <QOpenGLWidget>
#include <QPointer>

class MpvPlayer;
struct mpv_render_context;

// Draws a player's picture inside the window through the library's render
// interface: scaled to fit, centred on black.
class MpvVideoView final : public QOpenGLWidget
{
    Q_OBJECT
public:
    MpvVideoView(MpvPlayer* player, QWidget* parent);
    ~MpvVideoView() override;

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void release();

    QPointer<MpvPlayer> m_player;
    mpv_render_context* m_render = nullptr;
};
