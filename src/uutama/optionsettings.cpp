// The window's options for amounts in the user's settings, through QSettings.
#include "uutama/optionsettings.h"

#include "windowrules/amountoptions.h"

#include <QSettings>
#include <QString>
#include <optional>
#include <string>

namespace uutama {

namespace {

// The settings that keep the options for amounts.
QSettings OptionsSettings()
{
    return QSettings(QLatin1String(windowrules::SettingsOrganization),
                     QLatin1String(windowrules::SettingsApplication));
}

} // namespace

// The options kept in the user's settings.
terbilang::SpellOptions LoadOptions()
{
    const QSettings settings = OptionsSettings();
    return windowrules::OptionsFromSettings([&settings](const char *key) {
        const QVariant value = settings.value(QLatin1String(key));
        return value.isValid() ? std::optional<std::string>(value.toString().toStdString())
                               : std::nullopt;
    });
}

// Keeps `options` in the user's settings.
void SaveOptions(const terbilang::SpellOptions &options)
{
    QSettings settings = OptionsSettings();
    for (const windowrules::OptionSetting &setting : windowrules::OptionSettings(options)) {
        settings.setValue(QLatin1String(setting.key), QString::fromStdString(setting.value));
    }
}

} // namespace uutama
