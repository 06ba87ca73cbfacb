// The system's tone player: the model's samples written to the default audio output through a QAudioSink.
#include "platform/tone_player.h"

#include <memory>

#ifdef XRAY_SOUND
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>
#endif

namespace platform {

namespace {

TonePlayer*& override() {
    static TonePlayer* player = nullptr;
    return player;
}

#ifdef XRAY_SOUND
class SystemTonePlayer : public TonePlayer {
public:
    void play(const std::vector<model::Tone>& tones) override {
        if (!m_sink && !open()) return;
        m_sink->stop();
        m_buffer.close();
        const std::vector<std::int16_t> mono = model::toneSamples(tones, m_format.sampleRate());
        const int channels = std::max(1, m_format.channelCount());
        QByteArray bytes;
        if (m_format.sampleFormat() == QAudioFormat::Float) {
            bytes.resize(qsizetype(mono.size() * std::size_t(channels) * sizeof(float)));
            auto* out = reinterpret_cast<float*>(bytes.data());
            for (std::int16_t v : mono)
                for (int c = 0; c < channels; ++c) *out++ = float(v) / 32768.0f;
        } else {
            bytes.resize(qsizetype(mono.size() * std::size_t(channels) * sizeof(std::int16_t)));
            auto* out = reinterpret_cast<std::int16_t*>(bytes.data());
            for (std::int16_t v : mono)
                for (int c = 0; c < channels; ++c) *out++ = v;
        }
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_sink->start(&m_buffer);
    }

private:
    // The default output in 16-bit samples, else in its own preferred float samples; false (and no sound
    // ever) on a machine without an audio output.
    bool open() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        m_format = device.preferredFormat();
        if (m_format.sampleRate() < 8000) m_format.setSampleRate(44100);
        QAudioFormat int16 = m_format;
        int16.setSampleFormat(QAudioFormat::Int16);
        if (device.isFormatSupported(int16))
            m_format = int16;
        else if (m_format.sampleFormat() != QAudioFormat::Float)
            return false;
        m_sink = std::make_unique<QAudioSink>(device, m_format);
        return true;
    }

    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_buffer;
};

std::unique_ptr<TonePlayer>& systemPlayer() {
    static std::unique_ptr<TonePlayer> player;
    return player;
}
#endif

}  // namespace

TonePlayer* tonePlayer() {
    if (override()) return override();
#ifdef XRAY_SOUND
    if (!systemPlayer()) systemPlayer() = std::make_unique<SystemTonePlayer>();
    return systemPlayer().get();
#else
    return nullptr;
#endif
}

bool systemTonePlayerMade() {
#ifdef XRAY_SOUND
    return systemPlayer() != nullptr;
#else
    return false;
#endif
}

ScopedTonePlayer::ScopedTonePlayer(TonePlayer& player) : m_previous(override()) {
    override() = &player;
}

ScopedTonePlayer::~ScopedTonePlayer() {
    override() = m_previous;
}

}  // namespace platform
