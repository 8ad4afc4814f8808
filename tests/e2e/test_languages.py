"""The plugin's texts through the host's GetMsg: the shipped Russian file,
which file the host takes for a language, how it reads one, and what it
says when a text is missing."""

import re
import shutil
import unittest

from plughost_harness import (PROBE_PLUGIN, QUIMBRAL_FOLDER, HostTestCase, dialog_rows,
                              english_messages, read_language_file, without_hotkey,
                              write_text_file)


class RussianLanguage(HostTestCase):

    def test_shipped_russian_texts_on_screen(self):
        name, messages = read_language_file(QUIMBRAL_FOLDER / "QuimbralRus.lng", "cp866")
        self.assertEqual(name, "Russian")
        hlf = (QUIMBRAL_FOLDER / "QuimbralRus.hlf").read_bytes().decode("cp866").split("\r\n")
        header = hlf[hlf.index("@Contents") + 1].lstrip("$").replace("#", "").strip()
        run = self.run_host_ok("{Enter}Foo{F1}{Esc}{Enter}", "--lang", "Russian")

        self.assertIn(without_hotkey(messages[0]), run.screen(0).text())
        rows = dialog_rows(run.screen(4))
        self.assertIn(" %s " % messages[5], rows[0])
        self.assertIn(" %s " % messages[7], rows[3])
        self.assertEqual(rows[4][4:8] + rows[4][8:8 + len(without_hotkey(messages[8]))],
                         "(•) " + without_hotkey(messages[8]))
        self.assertEqual(rows[4][18:18 + len(without_hotkey(messages[9]))],
                         without_hotkey(messages[9]))
        self.assertIn(header, run.screen(5).text(), "F1 shows the Russian help")
        self.assertEqual(self.written_files(), ["Foo.c", "Foo.h"])


class HostsOwnTexts(HostTestCase):
    """The texts the host draws of its own are in the language it runs in:
    English by default, Russian under --lang Russian."""

    def test_in_english_and_in_russian(self):
        # (what, the keys, a plugins folder without language files or the
        # shipped one, the screen, its texts in English, the same in Russian)
        cases = [
            ("the plugins menu", "", False, 0,
             [" Plugin commands "], [" Команды внешних модулей "]),
            ("help", "{Enter}{F1}", False, 2, ["═ Help ═"], ["═ Помощь ═"]),
            ("the command line's box", "zz{Enter}", False, 3,
             ["Command line", 'This host runs no programs: "zz"',
              "is not a plugin's command (prefix:text).", "Ok"],
             ["Командная строка", 'Этот хост не запускает программ, а "zz"',
              "не команда модуля (префикс:текст).", "Ок"]),
            ("a plugin without language files", "", True, 0,
             ["Language file", "The plugin quimbral asked for message 0,",
              "but its folder has no language file (*.lng):"],
             ["Языковой файл", "Модуль quimbral запросил сообщение 0,",
              "но в его папке нет языкового файла (*.lng):"]),
        ]
        for what, keys, bare, index, english, russian in cases:
            for language, texts, others in (("English", english, russian),
                                            ("Russian", russian, english)):
                with self.subTest(what, language=language):
                    self.setUp()
                    plugins = self.plugin_folder() if bare else None
                    options = ["--lang", language] if language == "Russian" else []
                    shown = " ".join(self.run_host_ok(keys, *options, plugins=plugins)
                                     .screen(index).text().split())
                    for text in texts:
                        self.assertIn(text, shown)
                    self.assertNotIn(others[0], shown)


def language_file(name, menu_text):
    return ([".Language=%s,%s" % (name, name), "// " + name] + english_messages(m0=menu_text),
            "cp437")


class LanguageChoice(HostTestCase):

    def add_plugin_in_french(self, plugins):
        """A second plugin whose only file is French, so that French is a
        language the plugins offer, though quimbral has no file for it."""
        folder = plugins / "probe"
        folder.mkdir(exist_ok=True)
        shutil.copy(PROBE_PLUGIN, folder)
        write_text_file(folder / "probe.lng", [".Language=French,French", '"Texte"'])
        return plugins

    def test_which_file_the_host_takes(self):
        english = {"a_eng.lng": language_file("English", "Menu in English")}
        russian = {"b_rus.lng": language_file("Russian", "Menu in Russian")}
        german = {"c_ger.lng": language_file("German", "Menu in German")}
        cases = [
            ("the language asked for", "Russian", english | russian | german, "Menu in Russian"),
            ("names match in any case", "german", english | russian | german, "Menu in German"),
            ("else English", "French", russian | english | german, "Menu in English"),
            ("English when no language is asked for", None, russian | english, "Menu in English"),
        ]
        for label, language, files, menu in cases:
            with self.subTest(label):
                self.setUp()
                plugins = self.add_plugin_in_french(self.plugin_folder(lng=files))
                options = ["--lang", language] if language else []
                run = self.run_host_ok("", *options, plugins=plugins)
                self.assertIn(menu, run.screen(0).text())

    def test_else_any_file(self):
        files = {"b_rus.lng": language_file("Russian", "Menu in Russian"),
                 "c_ger.lng": language_file("German", "Menu in German")}
        plugins = self.add_plugin_in_french(self.plugin_folder(lng=files))
        run = self.run_host_ok("", "--lang", "French", plugins=plugins)
        menu = run.screen(0).text()
        self.assertTrue("Menu in Russian" in menu or "Menu in German" in menu, menu)


    def test_a_language_no_plugin_offers(self):
        english = {"a_eng.lng": language_file("English", "Menu in English")}
        german_help = {"b_ger.hlf": ([".Language=German,German", "@Contents", "Hilfe"], "cp437")}
        cases = [
            ("refused, with the languages there are", english, "Klingon", 2,
             "no plugin offers the language Klingon; the plugins' files offer English, German"),
            ("a help file's language is offered too", english, "german", 0, ""),
            ("any language when no plugin has language files", None, "Klingon", 0, ""),
        ]
        for label, lng, language, status, reason in cases:
            with self.subTest(label):
                self.setUp()
                plugins = self.plugin_folder(lng=lng, hlf=german_help if lng else None)
                run = self.run_host("", "--lang", language, plugins=plugins)
                self.assertEqual(run.status, status, run.stderr)
                self.assertEqual(run.stderr.strip(), "plughost: " + reason if reason else "")
                self.assertEqual(bool(run.screens), status == 0, "nothing drawn when refused")


class LanguageFileFormat(HostTestCase):

    def test_quoted_lines_are_the_messages(self):
        messages = english_messages(m5=r'Say \"hi\" \\ now', m7='Kind "of" module')
        lines = [".Language=English,English", "", "// a comment line, not a message",
                 "not quoted either"] + messages[:7] + ["", "   "] + messages[7:]
        lines[lines.index('"Kind "of" module"')] += "   // what is after the last quote"
        plugins = self.plugin_folder(lng=lines)
        rows = dialog_rows(self.run_host_ok("{Enter}", plugins=plugins).screen(1))
        self.assertIn(' Say "hi" \\ now ', rows[0], "escapes undone")
        self.assertIn(' Kind "of" module ', rows[3], "the text runs to the last quote")
        self.assertIn("(•) C ", rows[4], "ids are counted over quoted lines only")


class MissingMessage(HostTestCase):

    def test_an_id_past_the_file_is_named_in_an_error_box(self):
        short = [".Language=English,English"] + english_messages()[:8]
        run = self.run_host_ok("{Enter}{Enter}{Enter}", plugins=self.plugin_folder(lng=short))

        said = run.screen(1).box_text()
        self.assertRegex(said, r"quimbral\b.*\bmessage 8\b.*QuimbralEng\.lng.*\b0 to 7\b")
        self.assertIn("message 9", run.screen(2).box_text())
        rows = dialog_rows(run.screen(3))
        self.assertEqual(rows[4][4:12], "(•)     ", "an empty text for each missing id")
        self.assertEqual(run.status, 0)

    def test_no_language_file_at_all(self):
        run = self.run_host_ok("{Enter}", plugins=self.plugin_folder())
        said = run.screen(0).box_text()
        self.assertTrue(re.search(r"quimbral\b.*\bmessage 0\b.*no language file", said), said)


if __name__ == "__main__":
    unittest.main()
