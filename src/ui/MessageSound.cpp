/*
 * Plays one of three bundled sounds through a QSoundEffect made on first use and kept for later
 * calls; built without multimedia support, it does nothing.
 */
#include "ui/MessageSound.h"

#ifdef MV_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

static void initMediaResources()
{
    Q_INIT_RESOURCE(media);
}
#endif

void PlayMessageSound(int kind)
{
#ifdef MV_HAVE_MULTIMEDIA
    static const char *const files[] = {"qrc:/media/Ding.wav", "qrc:/media/Error.wav", "qrc:/media/Critical.wav"};
    if (kind < 0 || kind > 2 || !QCoreApplication::instance())
        return;
    // Tests and headless sessions run quiet.
    if (qEnvironmentVariableIsSet("MV_NO_SOUND"))
        return;
    // Asked once per run, so a device plugged in later changes nothing.
    static const bool haveOutput = !QMediaDevices::audioOutputs().isEmpty();
    if (!haveOutput)
        return;
    static QSoundEffect *effects[3] = {};
    if (!effects[kind]) {
        initMediaResources();
        // The application object owns the effect and deletes it at exit.
        effects[kind] = new QSoundEffect(QCoreApplication::instance());
        effects[kind]->setSource(QUrl(QString::fromLatin1(files[kind])));
        effects[kind]->setVolume(0.6f);
    }
    effects[kind]->play();
#else
    Q_UNUSED(kind);
#endif
}
