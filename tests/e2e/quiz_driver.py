#!/usr/bin/python3
# Answers the program's admission quizzes through the accessibility tree (AT-SPI), as a screen reader user
# would: opens every page by its tab, reads the question and the four answers, selects the right one by
# its text (or, on a picture question, the letter beside the right picture), and presses the buttons.
#
# usage: quiz_driver.py OUTPUT_DIR NAME STEP [ARGUMENT]   (screenshots go to OUTPUT_DIR/NAME-*.png)
#   pass WORK         answer every question of the quiz of work 0 or 1 right, press "Готово", and see the
#                     quiz close
#   fail WORK         answer every question right but one (see WRONG), press "Готово", check the error
#                     box and dismiss it with Enter, check the caption of the next attempt and that every
#                     answer was cleared
#   quit WORK         press "Выход" and see the quiz close
#   keys WORK         as "pass", but by the keyboard alone: every action is a key sent with xdotool to the
#                     window that has the keyboard focus, and the tree is only read
#   main MODE         the main window shows the bench in MODE: "absorption" (spectrum-type selector shown,
#                     no voltage group) or "emission" (selector hidden, voltage group shown)
# It expects DISPLAY and the session bus of the program under test; every wait is bounded.
import os
import signal
import subprocess
import sys
import time

import pyatspi

# Every question of both quizzes with its right answer: the text of the right item or, for the two picture
# questions, the accessible name of the right picture.
KEY_WORK0 = {  # characteristic spectra
    "Тормозное излучение возникает в результате ...": "Замедления электронов, внедряющихся в вещество",
    "Чему равно максимальное количество электронов в М-слое?": "18",
    "Поглощение рентгеновских фотонов с энергией меньше 1МэВ происходит за счёт :": "Фотоионизации",
    "С каким законом сохранения связано главное квантовое число?": "С законом сохранения энергии",
    "Какие электроны образуют оболочку?":
        "С одинаковыми значениями как главного, так и орбитального квантовых чисел",
    "Какие значения может принимать квантовое число полного момента электрона в состоянии 4f ?": "5/2, 7/2",
    "Какой процесс приводит к образованию характеристического рентгеновского излучения?":
        "Перестройка электронных оболочек при выбивании внутреннего электрона",
    "С каким законом сохранения связано магнитное квантовое число?":
        "С законом сохранения проекции орбитального момента импульса",
    "Какие электроны образуют слой?": "С одинаковым значением главного квантового числа",
}
KEY_WORK1 = {  # bremsstrahlung
    "Каков порядок длины волны рентгеновского излучения?": "10⁻⁹ – 10⁻¹¹ м",
    "Какой физический процесс используется для регистрации рентгеновских лучей?": "Ионизация",
    "Кокой диспергирующий элемент используется в рентгеновских спектральных приборах?": "Монокристалл",
    "Какой вид имеет спектр тормозного рентгеновского излучения?":
        "Сплошной с резкой коротковолновой границей",
    "Что влияет на коротковолновую границу тормозного рентгеновского спектра?":
        "Ускоряющее напряжение на рентгеновской трубке",
    "Чему равна мощность излучения P заряженной частицы, движущейся с ускорением w?":
        "P = k · 2e²/(3c³) · w²",
    "Как влияет на тормозной спектр вещество анода рентгеновской трубки?":
        "Изменяет интегральную интенсивность",
}
KEY = {**KEY_WORK0, **KEY_WORK1}
# The wrong answers of a failed attempt, one question of each quiz: on the picture question any other
# letter, on the other one the text that is right for a different question.
WRONG = {
    "Каков порядок длины волны рентгеновского излучения?": None,
    "С каким законом сохранения связано магнитное квантовое число?": "С законом сохранения энергии",
}
# The picture questions, photographed once their answer is selected.
SHOTS = {
    "Каков порядок длины волны рентгеновского излучения?": "question1",
    "Чему равна мощность излучения P заряженной частицы, движущейся с ускорением w?": "question6",
}
LETTERS = ["а)", "б)", "в)", "г)"]  # the answer items of a picture question, Cyrillic letters
QUIZ_CAPTION = "Вопросы"
RETRY_CAPTION = "Вопросы.     Попытка №"
MAIN_TITLE = "Моделирование спектров излучения и поглощения"

OUT = ""
PREFIX = ""
WAIT_SECONDS = 10
KEY_SECONDS = 5  # for the effect of one key press


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Polls probe() until it returns something true, and returns that; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    last_error = ""
    while True:
        try:
            result = probe()
        except Exception as error:  # the tree changes under the probe while windows open and close
            result, last_error = None, f" (last: {error})"
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"waited {seconds} s in vain for {what}{last_error}")
        time.sleep(0.1)


# ---- the accessibility tree -------------------------------------------------------------------------------
def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "xray-spectra":
            # Nothing cached: the windows change under the driver, and it runs no event loop to hear it.
            app.set_cache_mask(pyatspi.cache.NONE)
            return app
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def focusable(node):
    return node.getState().contains(pyatspi.STATE_FOCUSABLE)


def role(node):
    return node.getRole()


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def identity(node):
    """What tells two controls apart while nothing moves: proxies of one control need not be one object."""
    return role(node), node.name, extents(node)


def describe(node):
    return "nothing" if node is None else f"{node.getRoleName()} '{node.name}'"


def key(name):
    """One key, typed by the student into the window that has the keyboard focus."""
    subprocess.run(["xdotool", "key", name], check=True, timeout=10)


def act(node, action):
    """Runs the named action of a control, as a screen reader does on the user's command."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise Failure(f"'{node.name}' ({node.getRoleName()}) has no action {action}, only {names}")
    actions.doAction(names.index(action))


def top_window(title_test, roles=(pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)):
    """The showing top-level window of the program whose title passes title_test."""
    app = application()
    if app is None:
        return None
    for window in children(app):
        if role(window) in roles and title_test(window.name) and showing(window):
            return window
    return None


def quiz_dialog():
    return top_window(lambda t: t.startswith(QUIZ_CAPTION))


def error_box():
    return top_window(lambda t: t == "Error", roles=(pyatspi.ROLE_ALERT,))


def screenshot(name, node=None):
    """Saves the screen, or the part of it that `node` covers, to OUT/PREFIX-name.png."""
    crop = []
    if node is not None:
        x, y, w, h = extents(node)
        crop = ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
    path = os.path.join(OUT, f"{PREFIX}-{name}.png")
    subprocess.run(["import", "-window", "root", *crop, path], check=True, timeout=15)
    print(f"screenshot: {path}")


# ---- one quiz page ----------------------------------------------------------------------------------------
class Page:
    """What a screen reader finds on the shown page: the question, the answer items, and on a picture
    question the letters and pictures with their places on the screen."""

    def __init__(self, node):
        self.node = node
        nodes = list(walk(node))
        memos = [n for n in nodes if role(n) == pyatspi.ROLE_TEXT and n.name == "Вопрос"]
        groups = [n for n in nodes if role(n) == pyatspi.ROLE_PANEL and n.name == "Ответы"]
        if len(memos) != 1 or len(groups) != 1:
            raise Failure(f"a page with {len(memos)} question boxes and {len(groups)} groups 'Ответы'")
        self.question = memos[0].queryText().getText(0, -1)
        self.items = [n for n in children(groups[0]) if role(n) == pyatspi.ROLE_RADIO_BUTTON]
        self.answers = [n.name for n in self.items]
        if len(self.items) != 4:
            raise Failure(f"'{self.question}': {len(self.items)} radio items {self.answers}, expected 4")
        self.letters = [n for n in nodes if role(n) == pyatspi.ROLE_LABEL]
        self.pictures = [n for n in nodes if role(n) == pyatspi.ROLE_IMAGE]

    def selected(self):
        return [n.name for n in self.items if checked(n)]

    def letter_beside(self, picture_name):
        """The letter of the position where the named picture stands: the nearest label to its left on
        the same row."""
        pictures = [p for p in self.pictures if p.name == picture_name]
        if len(pictures) != 1:
            raise Failure(f"'{self.question}': {len(pictures)} pictures named '{picture_name}' among "
                          f"{[p.name for p in self.pictures]}")
        px, py, pw, ph = extents(pictures[0])
        best = None
        for label in self.letters:
            lx, ly, lw, lh = extents(label)
            same_row = py <= ly + lh // 2 <= py + ph
            if same_row and lx + lw <= px and (best is None or lx > best[0]):
                best = (lx, label.name)
        if best is None:
            raise Failure(f"'{self.question}': no letter beside the picture '{picture_name}'")
        # The labels write the first letter as a Latin "a"; the answer items all in Cyrillic.
        return best[1].replace("a", "а")

    def right_answer(self):
        if self.question not in KEY:
            raise Failure(f"an unknown question '{self.question}'")
        key = KEY[self.question]
        if self.answers == LETTERS:
            # Four pictures at the four lettered places, whichever way they were shuffled.
            beside = {picture.name: self.letter_beside(picture.name) for picture in self.pictures}
            if len(beside) != 4 or sorted(beside.values()) != sorted(LETTERS):
                raise Failure(f"'{self.question}': the pictures stand at {beside}")
            return beside.get(key) or self.letter_beside(key)
        if self.answers.count(key) != 1:
            raise Failure(f"'{self.question}': the right answer '{key}' is not once among {self.answers}")
        return key

    def a_wrong_answer(self, preferred=None):
        right = self.right_answer()
        if preferred is not None:
            if preferred == right or preferred not in self.answers:
                raise Failure(f"'{self.question}': '{preferred}' is no wrong answer among {self.answers}")
            return preferred
        return next(a for a in self.answers if a != right)

    def select(self, answer):
        item = self.items[self.answers.index(answer)]
        act(item, "Toggle")
        wait_for(f"'{answer}' to be the one selected answer of '{self.question}'",
                 lambda: self.selected() == [answer])


class Quiz:
    def __init__(self, work):
        self.key = [KEY_WORK0, KEY_WORK1][int(work)]
        self.dialog = wait_for("the quiz dialog", quiz_dialog)
        tab_lists = [n for n in walk(self.dialog) if role(n) == pyatspi.ROLE_PAGE_TAB_LIST]
        if len(tab_lists) != 1:
            raise Failure(f"{len(tab_lists)} tab lists in the quiz")
        self.tab_list = tab_lists[0]
        self.tabs = [n for n in children(self.tab_list) if role(n) == pyatspi.ROLE_PAGE_TAB]
        names = [t.name for t in self.tabs]
        if names != [f"Вопрос {k}" for k in range(1, len(names) + 1)]:
            raise Failure(f"the quiz's tabs read {names}")

    def open_page(self, k):
        """Opens the page under tab "Вопрос k" (1-based) and returns what is on it."""
        tab = self.tabs[k - 1]
        act(tab, "Press")
        # The tab list is named after its current tab (its tabs carry no "selected" state).
        wait_for(f"tab {tab.name} to be the current one", lambda: self.tab_list.name == tab.name)
        return wait_for(f"the page of tab {tab.name}", self.shown_page)

    def shown_page(self):
        panes = [n for n in walk(self.dialog) if role(n) == pyatspi.ROLE_LAYERED_PANE]
        pages = [p for p in children(panes[0]) if showing(p)] if len(panes) == 1 else []
        return Page(pages[0]) if len(pages) == 1 else None

    def focus(self):
        """The control of the quiz that has the keyboard focus, or None. The current tab always reads as
        focused, and so does the page control while its tab list has the focus; neither counts."""
        found = [n for n in walk(self.dialog)
                 if role(n) != pyatspi.ROLE_PAGE_TAB and focused(n) and focusable(n)]
        if len(found) == 2 and self.tab_list.name in [n.name for n in found]:
            found = [n for n in found if role(n) == pyatspi.ROLE_PAGE_TAB_LIST]
        return found[0] if len(found) == 1 else None

    def tab_to(self, what, test, presses=8):
        """Presses Tab until the focus is on a control that passes `test`, and returns that control. Every
        press must move the focus, and within `presses` presses it must get there."""
        here = wait_for("a control of the quiz to have the focus", self.focus)
        for _ in range(presses):
            if test(here):
                return here
            before = identity(here)

            def moved():
                now = self.focus()
                return now if now is not None and identity(now) != before else None

            key("Tab")
            here = wait_for(f"Tab to move the focus from {describe(here)}", moved, seconds=KEY_SECONDS)
        if test(here):
            return here
        raise Failure(f"{presses} presses of Tab did not bring the focus to {what}; it is on {describe(here)}")

    def button(self, caption):
        buttons = [n for n in children(self.dialog)
                   if role(n) == pyatspi.ROLE_PUSH_BUTTON and n.name == caption]
        if len(buttons) != 1:
            raise Failure(f"{len(buttons)} buttons '{caption}' in the quiz")
        return buttons[0]

    def answer(self, wrong=None, shots=None):
        """Selects the right answer on every page, except on a page whose question is a key of `wrong`;
        saves a picture of the dialog for each page whose question is a key of `shots`."""
        questions = []
        for k in range(1, len(self.tabs) + 1):
            page = self.open_page(k)
            questions.append(page.question)
            if wrong and page.question in wrong:
                answer = page.a_wrong_answer(wrong[page.question])
            else:
                answer = page.right_answer()
            print(f"Вопрос {k}: {page.question} -> {answer}   [{' | '.join(page.answers)}]")
            page.select(answer)
            if shots and page.question in shots:
                screenshot(shots[page.question], self.dialog)
        if sorted(questions) != sorted(self.key):
            raise Failure(f"the pages hold the questions {questions}, not those of the quiz")
        # The selections must have survived the walk over the other pages.
        for k in range(1, len(self.tabs) + 1):
            page = self.open_page(k)
            if len(page.selected()) != 1:
                raise Failure(f"'{page.question}' lost its answer: {page.selected()}")

    def wait_closed(self):
        outcome = wait_for("the quiz to close", lambda: "closed" if quiz_dialog() is None else
                           "refused" if error_box() is not None else None)
        if outcome == "refused":
            raise Failure("the quiz did not close: the error box came up")


def press_enter_on(title):
    """Enter on the window with this title, as the student would press it: the window gets the focus
    first, since no window manager gives it."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True, timeout=10).stdout.split()
    if not found:
        raise Failure(f"no X window titled '{title}'")
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], timeout=10)
    time.sleep(0.2)
    subprocess.run(["xdotool", "key", "Return"], check=True, timeout=10)


# ---- the steps --------------------------------------------------------------------------------------------
def step_pass(work):
    quiz = Quiz(work)
    caption = quiz.dialog.name
    quiz.answer(shots=SHOTS)
    act(quiz.button("Готово"), "Press")
    quiz.wait_closed()
    print(f"the quiz '{caption}' closed after the right answers")


def step_keys(work):
    quiz = Quiz(work)
    questions = []
    for k in range(1, len(quiz.tabs) + 1):
        if k > 1:
            key("ctrl+Tab")  # from wherever the focus is on the page
            wait_for(f"Ctrl+Tab to bring tab Вопрос {k}", lambda: quiz.tab_list.name == f"Вопрос {k}",
                     seconds=KEY_SECONDS)
        page = wait_for(f"the page of tab Вопрос {k}", quiz.shown_page)
        if k > 1:
            # The focus went along to the page that came: Tab goes on from there.
            on_page = [identity(n) for n in walk(page.node)]
            wait_for(f"the focus to be on the page of '{page.question}', not on {describe(quiz.focus())}",
                     lambda: (here := quiz.focus()) is not None and identity(here) in on_page,
                     seconds=KEY_SECONDS)
        questions.append(page.question)
        answer = page.right_answer()
        items = [identity(item) for item in page.items]
        here = quiz.tab_to(f"the answers of '{page.question}'", lambda n: identity(n) in items)
        # The group is one stop of Tab; the arrows move the focus and the selection together.
        for _ in range(2 * len(page.items)):
            if page.selected() == [answer]:
                break
            before = page.selected()

            def moved_on():
                now, chosen = quiz.focus(), page.selected()
                return now if now is not None and chosen != before and chosen == [now.name] else None

            key("Down")
            here = wait_for(f"Down to select the next answer of '{page.question}' and take the focus with it",
                            moved_on, seconds=KEY_SECONDS)
        if page.selected() != [answer]:
            raise Failure(f"the arrows did not reach '{answer}' of '{page.question}': {page.selected()}")
        print(f"Вопрос {k}: {page.question} -> {answer}   (focus on {describe(here)})")
    if sorted(questions) != sorted(quiz.key):
        raise Failure(f"the pages hold the questions {questions}, not those of the quiz")
    # Read, not visited again: every page's answer must have survived the page changes.
    panes = [n for n in walk(quiz.dialog) if role(n) == pyatspi.ROLE_LAYERED_PANE]
    for node in children(panes[0]):
        page = Page(node)
        if page.selected() != [page.right_answer()]:
            raise Failure(f"'{page.question}' now has {page.selected()}")
    quiz.tab_to("'Готово'", lambda n: role(n) == pyatspi.ROLE_PUSH_BUTTON and n.name == "Готово")
    key("Return")
    quiz.wait_closed()
    print("the quiz closed after the right answers, given by keys alone")


def step_fail(work):
    quiz = Quiz(work)
    if quiz.dialog.name != QUIZ_CAPTION:
        raise Failure(f"the first attempt's caption reads '{quiz.dialog.name}'")
    quiz.answer(wrong=WRONG)
    act(quiz.button("Готово"), "Press")

    box = wait_for("the error box", error_box)
    texts = [n.name for n in walk(box) if role(n) == pyatspi.ROLE_LABEL and n.name]
    if "Ответы неверны!" not in texts:
        raise Failure(f"the error box says {texts}")
    buttons = [n.name for n in walk(box) if role(n) == pyatspi.ROLE_PUSH_BUTTON]
    if buttons != ["OK"]:
        raise Failure(f"the error box has the buttons {buttons}")
    screenshot("error-box")
    press_enter_on("Error")
    wait_for("the error box to close", lambda: error_box() is None)

    quiz = Quiz(work)
    expected = RETRY_CAPTION + "2"
    if quiz.dialog.name != expected:
        raise Failure(f"after the failure the caption reads '{quiz.dialog.name}', expected '{expected}'")
    for k in range(1, len(quiz.tabs) + 1):
        page = quiz.open_page(k)
        if page.selected():
            raise Failure(f"'{page.question}' kept the answer {page.selected()} after the failure")
    quiz.open_page(1)
    screenshot("after-failure", quiz.dialog)
    print(f"the error box came and went; the caption reads '{quiz.dialog.name}'; no answer kept")


def step_quit(work):
    quiz = Quiz(work)
    if len(quiz.tabs) != len(quiz.key):
        raise Failure(f"{len(quiz.tabs)} pages, expected {len(quiz.key)}")
    act(quiz.button("Выход"), "Press")
    quiz.wait_closed()
    print("the quiz closed after 'Выход'")


def step_main(mode):
    window = wait_for("the main window", lambda: top_window(lambda t: t == MAIN_TITLE))
    panels = {n.name: n for n in walk(window) if role(n) == pyatspi.ROLE_PANEL}
    for name in ("Тип спектра", "Напряжение"):
        if name not in panels:
            raise Failure(f"no group '{name}' in the main window, only {sorted(panels)}")
    expected = {"absorption": {"Тип спектра": True, "Напряжение": False},
                "emission": {"Тип спектра": False, "Напряжение": True}}[mode]
    for name, shown in expected.items():
        if showing(panels[name]) != shown:
            raise Failure(f"{mode}: the group '{name}' is {'hidden' if shown else 'shown'}")
    print(f"the main window is in {mode} mode: {expected}")


def give_up(*_):
    raise Failure("the step took over 30 s")


def main():
    global OUT, PREFIX
    OUT, PREFIX, step, *arguments = sys.argv[1:]
    # The whole step is bounded, even if a call into the bus hangs.
    signal.signal(signal.SIGALRM, give_up)
    signal.alarm(30)
    steps = {"pass": step_pass, "fail": step_fail, "quit": step_quit, "main": step_main,
             "keys": step_keys}
    try:
        steps[step](*arguments)
    except Failure as failure:
        print(f"quiz_driver {step}: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
