// @ts-check
// The page's texts, all from the model's catalogue by id (the module's text() and format()); the page
// writes none of its own. app.js connects the catalogue once the module has loaded.
//
//   text('bench.bbGo.text')                 // "Получить"
//   format('quiz.tab', { number: 3 })       // "Вопрос 3"
//   pictureFile('bbGo.png')                 // "bbGo.png", or "en/bbGo.png" where the picture carries words
/** @type {XrayCore.Module | null} */
let catalogue = null;

/** @param {XrayCore.Module} core */
export function useCatalogue(core) {
    catalogue = core;
}

/** @param {string} id @returns {string} */
export function text(id) {
    return catalogue ? catalogue.text(id) : id;
}

/** @param {string} id @param {{ [name: string]: unknown }} values @returns {string} */
export function format(id, values) {
    return catalogue ? catalogue.format(id, values) : id;
}

// The file of a picture in the language of the texts (the model names it).
/** @param {string} name @returns {string} */
export function pictureFile(name) {
    return catalogue ? catalogue.pictureFile(name) : name;
}
