// The Russian texts are in UTF-8, as the compiler reads this file.
#include "host_texts.h"

#include <string.h>

namespace {

// One text in both languages. HostString fills either from the same values, so a translation must
// give %1 and %2 the same meaning, though it may put them in another order.
struct HostTextRecord {
    HostText text;
    const wchar_t *english;
    const wchar_t *russian;
};

// Looked up by the text field and not by position, so the order here is free. A HostText without a
// record would come out as an empty string.
const HostTextRecord Texts[] = {
    {HostText::PluginCommands, L"Plugin commands", L"Команды внешних модулей"},
    {HostText::PluginsConfiguration, L"Plugins configuration", L"Настройка внешних модулей"},
    {HostText::Plugins, L"Plugins", L"Внешние модули"},
    {HostText::PanelOpened, L"The plugin %1 opened a panel,", L"Модуль %1 открыл панель,"},
    {HostText::PanelNotShown, L"which this host cannot show.",
     L"а показать её этот хост не может."},
    {HostText::Ok, L"Ok", L"Ок"},
    {HostText::CommandLine, L"Command line", L"Командная строка"},
    {HostText::NoPluginTakesPrefix, L"No plugin takes the prefix \"%1:\".",
     L"Префикс \"%1:\" не принимает ни один модуль."},
    {HostText::RunsNoPrograms, L"This host runs no programs: \"%1\"",
     L"Этот хост не запускает программ, а \"%1\""},
    {HostText::NotAPluginCommand, L"is not a plugin's command (prefix:text).",
     L"не команда модуля (префикс:текст)."},
    {HostText::Help, L"Help", L"Помощь"},
    {HostText::NoHelpFile, L"The plugin %1 has no help file (*.hlf) in its folder:",
     L"У модуля %1 в его папке нет файла помощи (*.hlf):"},
    {HostText::TopicMissing, L"The topic \"%1\" is not in %2.", L"Раздела \"%1\" нет в %2."},
    {HostText::LanguageFile, L"Language file", L"Языковой файл"},
    {HostText::AskedForMessage, L"The plugin %1 asked for message %2,",
     L"Модуль %1 запросил сообщение %2,"},
    {HostText::NoLanguageFile, L"but its folder has no language file (*.lng):",
     L"но в его папке нет языкового файла (*.lng):"},
    {HostText::MessagesUpTo, L"but %1 has messages 0 to %2 only.",
     L"но в %1 есть только сообщения с 0 по %2."},
    {HostText::NoMessages, L"but %1 has no messages.", L"но в %1 нет сообщений."},
    {HostText::Dialog, L"Dialog", L"Диалог"},
    {HostText::ItemsOfType, L"The plugin %1 asked for dialog items of type %2,",
     L"Модуль %1 запросил элементы диалога типа %2,"},
    {HostText::ItemsNotDrawn, L"which this host does not draw.",
     L"а их этот хост не рисует."},
    {HostText::UnknownModule, L"A plugin called %1 with the module number %2,",
     L"Модуль вызвал %1 с номером модуля %2,"},
    {HostText::NotALoadedPlugin, L"which is not the number of a loaded plugin.",
     L"а такого номера нет ни у одного загруженного модуля."},
    {HostText::PluginVersion, L"Plugin version", L"Версия модуля"},
    {HostText::CannotBeLoaded, L"The plugin %1 cannot be loaded.",
     L"Модуль %1 не может быть загружен."},
    {HostText::VersionsDiffer, L"Required Far version is %1, current Far version is %2.",
     L"Требуется версия Far %1, текущая версия Far %2."},
    {HostText::UnknownError, L"Unknown error.", L"Неизвестная ошибка."},
    {HostText::Editor, L"Editor", L"Редактор"},
    {HostText::AlreadyOpen, L"is already open in an editor.", L"уже открыт в редакторе."},
    {HostText::CurrentEditor, L"&Current", L"&Текущий"},
    {HostText::NewInstance, L"&New instance", L"&Новая копия"},
    {HostText::Reload, L"&Reload", L"&Перечитать"},
    {HostText::EditorLine, L"Ln", L"Стр"},
    {HostText::EditorColumn, L"Col", L"Кол"},
    {HostText::ButtonOk, L"OK", L"Ок"},
    {HostText::ButtonCancel, L"Cancel", L"Отмена"},
    {HostText::ButtonAbort, L"Abort", L"Прервать"},
    {HostText::ButtonRetry, L"Retry", L"Повторить"},
    {HostText::ButtonIgnore, L"Ignore", L"Пропустить"},
    {HostText::ButtonYes, L"Yes", L"Да"},
    {HostText::ButtonNo, L"No", L"Нет"},
};

// Read at each HostString call, so a change of language applies to the texts fetched after it;
// those already handed out are copies and stay as they are.
bool Russian = false;

}  // namespace

void SetHostLanguage(const std::string &language)
{
    Russian = _stricmp(language.c_str(), "Russian") == 0;
}

std::wstring HostString(HostText text, const std::vector<std::wstring> &values)
{
    std::wstring pattern;
    // Runs through the whole table without stopping at a match, which is cheap at this size.
    for (const HostTextRecord &record : Texts)
        if (record.text == text)
            pattern = Russian ? record.russian : record.english;
    std::wstring filled;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The value that the character after this one stands for: "1" gives 0, "2" gives 1. A
        // character below "1" goes negative and wraps to a huge size_t, and the last character of
        // the pattern has none after it and gets values.size(); both fail the range check below.
        // Only one digit is read, so "%10" is %1 followed by "0".
        size_t index = i + 1 < pattern.size() ? pattern[i + 1] - L'1' : values.size();
        // A mark with no value to match stays as written: with one value, "%2" has index 1, which
        // is not below 1, and is copied as text.
        if (pattern[i] == L'%' && index < values.size()) {
            // The value goes straight to the result and is not searched for marks, so a file name
            // or typed line with "%1" in it comes out unchanged. With "x" and "y", "%1 and %2"
            // becomes "x and y".
            filled += values[index];
            // Steps over the digit; the loop's own step takes care of the "%".
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}
