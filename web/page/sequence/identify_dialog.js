// @ts-check
// The question of the hidden sample (form_Identify), asked inside a learning system once the student has
// ended the bench: which element is the hidden sample last plotted? Built from the model's description;
// the bench model says what the window shows (the question's text, the candidates and "Ответить", or
// "Пропустить" alone when the sample was never plotted) and judges the answer. Nothing of the right
// answer is in the window.
//
//   const answer = await askIdentification(core, bench.model);  // { skipped, chosen, right, correct }

import { buildWindow } from '../platform/window_builder.js';
import { text } from '../platform/texts.js';

/** @param {XrayCore.Module} core @param {XrayCore.BenchModel} benchModel */
export function createIdentifyDialog(core, benchModel) {
    // "Ответить" closes the window with OK, "Пропустить" with Cancel (their modal results).
    const ANSWER = core.ModalResult.OK.value;
    let selected = -1;
    let show = () => {};
    const { win, controls } = buildWindow(core.windowDescription('form_Identify'), {
        on: {
            rgSamples: index => {
                selected = index;
                show();
            },
        },
    });
    const { lbQuestion, rgSamples, bAnswer, bSkip } = controls;

    show = () => {
        const v = benchModel.identificationView(selected);
        const question = text(v.question);
        if (lbQuestion.textContent !== question) lbQuestion.textContent = question;
        rgSamples.visible = v.candidatesShown;
        bAnswer.element.hidden = !v.candidatesShown;
        bAnswer.enabled = v.answerEnabled;
        bSkip.element.hidden = !v.skipShown;
    };
    show();

    return {
        win, lbQuestion, rgSamples, bAnswer, bSkip,
        // Resolves with the model's judgement of the answer given (or of the question skipped).
        async show() {
            const closed = win.show();
            if (rgSamples.visible) rgSamples.items[Math.max(0, rgSamples.index)].focus();
            else bSkip.element.focus();
            const result = await closed;
            return benchModel.identifySample(result === ANSWER ? selected : -1);
        },
    };
}

/**
 * @param {XrayCore.Module} core
 * @param {XrayCore.BenchModel} benchModel
 * @returns {Promise<XrayCore.Identification>}
 */
export function askIdentification(core, benchModel) {
    return createIdentifyDialog(core, benchModel).show();
}
