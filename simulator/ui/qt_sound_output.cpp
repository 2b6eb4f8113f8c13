/*
 * Plays the simulator's sounds through a separately loaded sound module. Opening the output
 * resolves the module's entry function, which yields a device; the device makes one stream per
 * buffer, and the buffer holds the samples and passes playing, stopping and gain on to its stream.
 * A failure on the way to a buffer comes back as a null pointer, so callers must check for it.
 */
#include "simulator/ui/qt_sound_output.h"

#include "foundation/syserrx.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibrary>
#include <QtCore/QStringList>

namespace TavroDemoCOPSimulator {

namespace {

// The module's entry, resolved once per process: from the program's folder, else
// (for programs of the build that are not the console) from the build's own.
OpenAudioSinkDeviceFn ModuleEntry() {
    // The static is initialised once, so a failure is remembered too: a module added later is not
    // found until the program restarts.
    static const OpenAudioSinkDeviceFn entry = []() -> OpenAudioSinkDeviceFn {
        QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef TAVRO_SOUND_MODULE_BUILD_DIR
        folders << QString::fromUtf8(TAVRO_SOUND_MODULE_BUILD_DIR);
#endif
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(kSoundModuleFileName));
            // Only a missing file moves the search on. The first file that exists decides the
            // result, even when it fails to load.
            if (!QFile::exists(path))
                continue;
            // The module stays loaded for the rest of the run.
            auto* module = new QLibrary(path);
            // Resolving the symbol also loads the library, so this one test covers both a failed
            // load and a missing export.
            if (auto fn =
                    reinterpret_cast<OpenAudioSinkDeviceFn>(module->resolve(kOpenAudioSinkDeviceSymbol)))
                return fn;
            TAVRO_LOG(
                QStringLiteral("The sound module %1 cannot be loaded: %2").arg(path, module->errorString()));
            delete module;
            return nullptr;
        }
        TAVRO_LOG(QStringLiteral("The sound module %1 is not in the program's folder; no sound is played.")
                      .arg(QString::fromLatin1(kSoundModuleFileName)));
        return nullptr;
    }();
    return entry;
}

}  // namespace

// The stream must not be null, since the methods use it unchecked; CreateBuffer makes sure of
// that. The samples are zeros until written through Lock.
QtSoundBuffer::QtSoundBuffer(std::unique_ptr<AudioSinkStream> stream, std::uint32_t bytes)
    : m_stream(std::move(stream)), m_data(static_cast<qsizetype>(bytes), '\0') {}

// Members are destroyed in reverse order, m_data before m_stream, so playing is stopped while both
// still exist.
QtSoundBuffer::~QtSoundBuffer() {
    Stop();
}

// Hands out the whole buffer and does not resume playing afterwards; the caller has to call Play
// again.
SoundResult QtSoundBuffer::Lock(char** data, std::uint32_t* size) {
    Stop();  // the reader must not see the samples change under it
    *data = m_data.data();
    *size = static_cast<std::uint32_t>(m_data.size());
    return SoundResult::Ok;
}

SoundResult QtSoundBuffer::Play(std::uint32_t offset, bool loop) {
    if (!m_stream->Start(m_data, offset, loop)) {
        TAVRO_LOG(QStringLiteral("The sound output refused to play (error %1).").arg(m_stream->Error()));
        Stop();
        return SoundResult::Failed;
    }
    return SoundResult::Ok;
}

void QtSoundBuffer::Stop() {
    m_stream->Stop();
}

// Converts hundredths of a decibel to the linear gain the stream takes.
void QtSoundBuffer::SetVolume(int hundredthsDb) {
    m_stream->SetGain(static_cast<float>(AttenuationToGain(hundredthsDb)));
}

int QtSoundBuffer::State() const {
    return m_stream->State();
}

int QtSoundBuffer::Error() const {
    return m_stream->Error();
}

QtSoundOutput::QtSoundOutput(std::unique_ptr<AudioSinkDevice> device) : m_device(std::move(device)) {}

std::unique_ptr<SoundBuffer> QtSoundOutput::CreateBuffer(const WaveFormat& format, std::uint32_t bytes) {
    // The format is checked before its fields are narrowed to int and reach the device.
    if (!m_device || !IsPlayablePcm(format, bytes))
        return nullptr;
    std::unique_ptr<AudioSinkStream> stream =
        m_device->CreateStream(static_cast<int>(format.samplesPerSec), format.channels, format.bitsPerSample);
    if (!stream)
        return nullptr;
    return std::make_unique<QtSoundBuffer>(std::move(stream), bytes);
}

std::unique_ptr<SoundOutput> QtSoundOutput::OpenDefault() {
    const OpenAudioSinkDeviceFn open = ModuleEntry();
    // The unique_ptr takes ownership of what the module returns; a missing entry and a missing
    // device both end as null here.
    std::unique_ptr<AudioSinkDevice> device(open ? open() : nullptr);
    if (!device)
        return nullptr;
    return std::make_unique<QtSoundOutput>(std::move(device));
}

std::unique_ptr<SoundOutput> QtSoundOutputSource::Open() {
    return QtSoundOutput::OpenDefault();
}

}  // namespace TavroDemoCOPSimulator
