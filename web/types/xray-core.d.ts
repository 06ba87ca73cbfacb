// The WebAssembly module's interface as the page sees it: every function, class, enum and constant that
// the embind bindings (web/bindings/*.cpp) register, and the shape of every plain object they build.
// The page's scripts are checked against it (tsc, web/tsconfig.json), and web/tests/declaration.test.mjs
// holds it to the built modules: each name declared here is there with the same argument count, each name
// there is declared here, and the objects the module returns have exactly the fields declared, so a binding
// renamed or changed in C++ fails the tests instead of a click in a browser.
//
// Numbers arrive as JavaScript numbers (C++ int, float, double alike); texts as strings.

/** The factory that the module's loader (xray-core.js) defines: a global in the page. */
declare function createXrayCore(options?: XrayCore.Options): Promise<XrayCore.Module>;

declare namespace XrayCore {
    /** What the loader takes: the .wasm bytes (the one-file edition gives them inline). */
    interface Options {
        wasmBinary?: Uint8Array | ArrayBuffer;
        locateFile?: (path: string, prefix: string) => string;
        print?: (text: string) => void;
        printErr?: (text: string) => void;
    }

    /** What every object of a bound class has: it lives in the module's memory until deleted. */
    interface Handle {
        delete(): void;
        isDeleted(): boolean;
        isAliasOf(other: Handle): boolean;
    }

    /** One value of a bound enum. */
    interface EnumValue<V extends number> {
        readonly value: V;
    }

    /** The model's modal results (model::ModalResult) as numbers: None, OK, Cancel, Abort. */
    type ModalResultValue = 0 | 1 | 2 | 3;

    interface ModalResultEnum {
        readonly None: EnumValue<0>;
        readonly OK: EnumValue<1>;
        readonly Cancel: EnumValue<2>;
        readonly Abort: EnumValue<3>;
        readonly values: { readonly [value: number]: EnumValue<ModalResultValue> };
    }

    // --- The windows' descriptions (windows_bindings.cpp) ---

    interface Rect {
        left: number;
        top: number;
        width: number;
        height: number;
    }

    /** The kinds of control a window description names (model::ControlKind). */
    type ControlKind =
        | 'Panel'
        | 'SunkenPanel'
        | 'StatusBar'
        | 'GroupBox'
        | 'RadioGroup'
        | 'ComboBox'
        | 'Label'
        | 'Readout'
        | 'Button'
        | 'ScrollBar'
        | 'TrackBar'
        | 'Image'
        | 'CaptionPicture'
        | 'Divider'
        | 'Title'
        | 'Bevel'
        | 'PageControl'
        | 'TabPage'
        | 'Memo'
        | 'PictureLetter'
        | 'AnswerPicture'
        | 'Grid'
        | 'Edit';

    /** One control of a window: texts are catalogue ids ('' for none), names are designed names. */
    interface ControlDescription {
        name: string;
        kind: ControlKind;
        parent: string;
        rect: Rect;
        text: string;
        hint: string;
        accessibleName: string;
        tabOrder: number;
        items: string[];
        itemCount: number;
        columns: number;
        itemIndex: number;
        picture: string;
        pictureWidth: number;
        pictureHeight: number;
        pageStep: number;
        maximum: number;
        hidden: boolean;
        disabled: boolean;
        raised: boolean;
        buddy: string;
        setting: string;
        fontPixels: number;
        bold: boolean;
        centred: boolean;
        room: number;
        fontGroup: string;
        compactRow: number;
        compactOver: string;
        modalResult: ModalResultValue;
    }

    /** A window: its caption id, client size, font, colours (0xRRGGBB, or -1 for the default) and controls. */
    interface WindowDescription {
        name: string;
        caption: string;
        clientWidth: number;
        clientHeight: number;
        fontPixels: number;
        titleBar: boolean;
        groundColour: number;
        textColour: number;
        closable: boolean;
        closeResult: ModalResultValue;
        cancelButton: string;
        controls: ControlDescription[];
    }

    /** A message box: catalogue ids but the icon's kind and the results. A question has a noButton. */
    interface MessageBoxDescription {
        name: string;
        caption: string;
        icon: 'error' | 'question';
        button: string;
        result: ModalResultValue;
        noButton: string;
        noResult: ModalResultValue;
        text: string;
    }

    interface QuizPageLayout {
        memo: Rect;
        group: Rect;
        columns: number;
    }

    interface QuizPicture {
        file: string;
        width: number;
        height: number;
    }

    /** The places of a picture question's letters and pictures, four each, and its four pictures. */
    interface PicturePageLayout {
        letters: Rect[];
        positions: Rect[];
        pictures: QuizPicture[];
    }

    /** The designed layout of a quiz dialog (model::quizLayout). */
    interface QuizLayout {
        name: string;
        fontPixels: number;
        quitFirst: boolean;
        pages: QuizPageLayout[];
        picturePages: PicturePageLayout[];
        dialog: {
            pages: Rect;
            okButton: Rect;
            quitButton: Rect;
            clientWidth: number;
            clientHeight: number;
        };
    }

    // --- The bench (bench_bindings.cpp) ---

    /** Everything the bench's window shows, control by control (model::BenchView). */
    interface BenchView {
        typeIndex: number;
        typeSelectorVisible: boolean;
        entries: string[];
        entry: number;
        zoomEnabled: boolean;
        voltageGroupVisible: boolean;
        voltagePosition: number;
        voltageLabel: string;
        readout: string;
        readoutName: string;
        title: string;
        plotName: string;
        plotHint: string;
        mainBarMaximum: number;
        mainBarPosition: number;
        mainBarEnabled: boolean;
        zoomBarMaximum: number;
        zoomBarPosition: number;
        zoomBarEnabled: boolean;
        xCaptionVisible: boolean;
        yCaption: string;
        mainCursorText: string;
        zoomCursorText: string;
        zoomName: string;
        plotDescription: string;
        zoomDescription: string;
        soundOn: boolean;
    }

    /** What a learning system keeps of the bench between sessions (model::BenchState; unknown and plotted:
     *  the hidden samples' seeds). */
    interface BenchState {
        element: number;
        type: number;
        voltage: number;
        unknown: number;
        plotted: number;
    }

    /** A tone of the bench's sound; frequency 0 is a rest. */
    interface Tone {
        frequency: number;
        seconds: number;
    }

    /** The rectangle of a plot bitmap painted since the last update. */
    interface PixelRect {
        x: number;
        y: number;
        width: number;
        height: number;
    }

    /** The question of the hidden sample with a candidate selected (form_Identify). */
    interface IdentificationView {
        question: string;
        candidatesShown: boolean;
        answerEnabled: boolean;
        skipShown: boolean;
    }

    /** The bench model's judgement of the hidden sample's answer. */
    interface Identification {
        skipped: boolean;
        chosen: string;
        right: string;
        correct: boolean;
    }

    /** The plot ranges of a focused cursor's keys: 0 the full-range plot, 1 the zoom. */
    type PlotRangeIndex = number;

    /** The bench model of one main window. */
    interface BenchModel extends Handle {
        setDecimalSeparator(separator: string): void;
        FormCreate(graphicsWidth: number, graphicsHeight: number, zoomWidth: number, zoomHeight: number): void;
        FormShow(firstArgument: string): void;
        cbElementsChange(entry: number): void;
        bbGoClick(): void;
        scbMainScroll(position: number): void;
        mainCursorAt(column: number): number;
        zoomCursorAt(column: number): number;
        bbZoomClick(): void;
        scbZoomScroll(position: number): void;
        setTypeIndex(index: number): void;
        chooseType(index: number): void;
        writeChoice(spectrumType: number, hideTypeSelector: boolean): void;
        Voltage_TrackChange(position: number): void;
        nextPlace(range: PlotRangeIndex): void;
        previousPlace(range: PlotRangeIndex): void;
        toggleSound(): void;
        setSoundOption(value: string): void;
        playSpectrum(range: PlotRangeIndex): void;
        takeTones(): Tone[];
        state(): BenchState;
        /** false, and nothing changed, for a state no run could leave. */
        restore(element: number, type: number, voltage: number, unknown: number, plotted: number): boolean;
        /** What the readout shows a reading of, for the lab record; null before any plot. */
        reading(): Reading | null;
        identificationView(item: number): IdentificationView;
        identifySample(item: number): Identification;
        view(): BenchView;
        updateGraphics(): PixelRect | null;
        updateZoom(): PixelRect | null;
        graphicsPixels(): Uint8Array<ArrayBuffer>;
        zoomPixels(): Uint8Array<ArrayBuffer>;
    }

    /** A reading of the bench's readout: thousandths of an ångström, cursor 0 main or 1 zoom, the element's row (0: the hidden sample). */
    interface Reading {
        milliAngstrom: number;
        cursor: number;
        element: number;
        spectrumType: number;
        voltagePosition: number;
    }

    // --- The lab record (record_bindings.cpp) ---

    /** The items of what a reading may be, and the one chosen (-1: none). */
    interface RecordFeatures {
        items: string[];
        index: number;
    }

    /** The law worked up from the record: its values (or what is still needed), and the plot's text alternative. */
    interface RecordLaw {
        text: string;
        plotText: string;
    }

    /** The lab record of one work. */
    interface LabRecord extends Handle {
        /** false when the record is full or there is no reading. */
        add(reading: Reading | null): boolean;
        size(): number;
        relabel(index: number, item: number): boolean;
        setNote(index: number, note: string): boolean;
        note(index: number): string;
        remove(index: number): boolean;
        clear(): void;
        features(index: number): RecordFeatures;
        rows(separator: string): string[][];
        csv(): string;
        encode(): string;
        /** false, and nothing changed, for a damaged record. */
        decode(data: string): boolean;
        law(spectrumType: number, separator: string): RecordLaw;
        lawPixels(): Uint8Array<ArrayBuffer>;
        /** The record as a learning system's interactions (the bench's end only: they name true values). */
        interactions(work: number, plottedSeed: number): { id: string; response: string; right: string; result: string }[];
    }

    // --- The quizzes and the start-up decisions (quiz_bindings.cpp) ---

    /** An answer: the question's id ("q1" for page ts1), the answer chosen and the right one, as texts. */
    interface QuizAnswer {
        question: string;
        chosen: string;
        right: boolean;
        rightChoice: string;
    }

    /** The attempt in progress as it stands. */
    interface QuizRecord {
        work: number;
        number: number;
        answers: QuizAnswer[];
    }

    /** What was submitted with "Готово". */
    interface QuizAttempt extends QuizRecord {
        passed: boolean;
        score: number;
    }

    /** "Готово": with an error message the quiz has been reshuffled and counts the next attempt. */
    interface QuizSubmission {
        result: ModalResultValue;
        errorMessage: string;
        attempt: QuizAttempt;
    }

    /** One quiz dialog's model. */
    interface Quiz extends Handle {
        work(): number;
        pageCount(): number;
        questionAt(pageIndex: number): number;
        pageCaption(pageIndex: number): string;
        shownQuestion(): number;
        showQuestion(question: number): void;
        questionText(question: number): string;
        items(question: number): string[];
        selected(question: number): number;
        select(question: number, index: number): void;
        /** Which picture question a question is, or -1. */
        pictureQuestionOf(question: number): number;
        pictureAt(pictureQuestion: number, position: number): number;
        pictureText(pictureQuestion: number, picture: number): string;
        record(): QuizRecord;
        continueAfter(attemptsMade: number): void;
        caption(): string;
        bOkClick(): QuizSubmission;
        bQuitClick(): ModalResultValue;
    }

    // --- The start-up sequence (startup_bindings.cpp) ---

    /** What choosing a work writes into the bench. */
    interface WorkChoice {
        spectrumType: number;
        hideTypeSelector: boolean;
    }

    /** The steps of the start-up sequence (model::StartupStepKind) as numbers. */
    type StartupStepKindValue = 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7;

    interface StartupStepKindEnum {
        readonly About: EnumValue<0>;
        readonly CreateBench: EnumValue<1>;
        readonly Chooser: EnumValue<2>;
        readonly Chosen: EnumValue<3>;
        readonly Quiz: EnumValue<4>;
        readonly Bench: EnumValue<5>;
        readonly Identify: EnumValue<6>;
        readonly End: EnumValue<7>;
        readonly values: { readonly [value: number]: EnumValue<StartupStepKindValue> };
    }

    /** An earlier session that a learning system kept, as its reporter gives it. */
    interface EarlierSession {
        work: number;
        attempts: number;
        passed: boolean;
        bench: BenchState | null;
        gaveUp?: boolean;
        ended?: boolean;
    }

    /** What a step of the start-up sequence asks of the page (model::StartupStep). */
    interface StartupStep {
        kind: EnumValue<StartupStepKindValue>;
        work: number;
        resumed: boolean;
        choice: WorkChoice | null;
        benchState: BenchState | null;
        attemptsMade: number;
        quizPassed: boolean;
        firstArgument: string;
    }

    interface StartupSequence extends Handle {
        /** The step after the one just shown, which closed with `result`; `selection`: the chooser's. */
        next(result: number | null | undefined, selection: number): StartupStep;
        /** How a graded run opens (model::StartupOpening). */
        opening(): StartupOpening;
    }

    /** Review (for the record only) or counting, the line that says so, the status and score to hold. */
    interface StartupOpening {
        review: boolean;
        notice: string;
        lessonStatus: string;
        score: number;
    }

    /** The learning system's lesson mode and status as found at the start. */
    interface LearningSystemState {
        mode: string;
        status: string;
    }

    /** The About box's institution lines, by the names its description gives them (`setting`). */
    interface AboutTexts {
        [setting: string]: string;
    }

    /** The module the page loads (xray-core). */
    interface Module {
        // core_bindings.cpp
        /** Where a plot routine's failure goes: a function(text), or null for the console. */
        setErrorBoxHandler(handler: ((text: string) => void) | null): void;

        // bench_bindings.cpp
        cursorKeyShortcuts(): string;
        captionPictures(): string[];
        BenchModel: new () => BenchModel;

        // record_bindings.cpp
        LabRecord: new () => LabRecord;

        // quiz_bindings.cpp
        ModalResult: ModalResultEnum;
        Quiz: new (work: number) => Quiz;
        aboutTexts(): AboutTexts;
        openedFromDiskText(): string;

        // startup_bindings.cpp
        StartupStepKind: StartupStepKindEnum;
        StartupSequence: new (arguments: readonly string[], graded: boolean,
                              earlier: EarlierSession | null, lms: LearningSystemState | null) => StartupSequence;

        // catalogue_bindings.cpp
        text(id: string): string;
        format(id: string, values: { [name: string]: unknown } | null): string;
        language(): string;
        chooseLanguage(language: string): boolean;

        // language_bindings.cpp
        pageLanguage(queryLanguage: string, browserLanguages: readonly string[]): string;
        usePageLanguage(queryLanguage: string, browserLanguages: readonly string[]): string;
        pictureFile(name: string): string;
        languages(): string[];

        // windows_bindings.cpp
        windowDescription(name: string): WindowDescription;
        errorBox(): MessageBoxDescription;
        endExerciseBox(): MessageBoxDescription;
        clearRecordBox(): MessageBoxDescription;
        quizLayout(work: number): QuizLayout;
        quizWindowDescription(work: number): WindowDescription;
    }

    // --- The test module's own (plot_bindings.cpp, fixture_bindings.cpp): never in the site ---

    interface Canvas extends Handle {
        width(): number;
        height(): number;
    }

    interface Bitmap extends Canvas {
        /** The core's pixel words, 0xffRRGGBB row by row, over the module's memory. */
        words(): Uint32Array<ArrayBuffer>;
    }

    interface PlotKind {
        name: string;
        spectrum: string;
        zoom: boolean;
        usesVoltage: boolean;
    }

    /** The module of the tests and benchmarks (xray-core-tests): the page's module and more. */
    interface TestModule extends Module {
        Canvas: abstract new () => Canvas;
        Bitmap: new (width: number, height: number) => Bitmap;
        plotKinds(): PlotKind[];
        drawPlot(name: string, element: number, voltage: number, bitmap: Bitmap, centre: number): boolean;
        drawCursor(bitmap: Canvas, offset: number): void;
        zoomCentre(kind: string, bitmap: Bitmap, offset: number): number;
        cursorReadout(kind: string, bitmap: Bitmap, offset: number, significantDigits: number,
                      separator: string): string;
        formatReadout(value: number, significantDigits: number, separator: string): string;
        useThirdWork(): void;
        dropThirdWork(): void;
        useFurtherTables(): void;
        dropFurtherTables(): void;
    }
}
