#include "console/status_text.h"

#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "resources/string_table.h"

namespace console {

namespace {
constexpr int kBlankText = 878;
constexpr int kSameTransmitterText = 135;
}  // namespace

const std::array<int, kStatusTextCount> kStatusTextIds = {
    kBlankText, 879, 880, 881, 882, 883, 884, 885, 887, 888, 892,
    893,        894, 895, 896, 897, 898, 899, 900, 901, 902, 903,
    904,        905, 906, 908, 909, 910, 911, 912, 913, 914, 915,
    917,        919, 920, 921, 922, 923, 924, 925, 927, 928, kSameTransmitterText,
    824,        992, 993, 995};

int StatusTextId(int index) {
    return index >= 0 && index < kStatusTextCount ? kStatusTextIds[static_cast<std::size_t>(index)]
                                                  : kBlankText;
}

QString FormatStatusText(int index, int value, int number) {
    const int id = StatusTextId(index);
    const QString format = resources::LoadString(id);
    if (id == kSameTransmitterText) {
        const PageObjectDbase* channel = g_resourceDbase.GetRecord(RT_CHANNEL, value);
        return FillFirstField(format, channel ? channel->GetName().trimmed() : QString());
    }
    return FillFirstField(format, QString::number(number));
}

QString FillFirstField(const QString& format, const QString& argument) {
    QString out;
    bool filled = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // Flags, width, precision and length letters up to the conversion letter.
        qsizetype j = i + 1;
        while (j < format.size() && QStringLiteral("-+ #0123456789.lhLqjzt").contains(format[j]))
            ++j;
        if (j < format.size() && QStringLiteral("dis").contains(format[j])) {
            if (!filled)
                out += argument;
            filled = true;
            i = j;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace console
