// @ts-check
// The page's command line is its query string. Its items, separated by "&", are of two sorts: an item
// "key=value" is a named option (lang=en), every other item is a command-line argument, as the desktop
// program's arguments are (-1, -12, the skip word). So an option never shifts which argument is the
// first: "?lang=en&-1" and "?-1&lang=en" both have "-1" first. An item that is not valid
// percent-encoding is taken as it stands.
//
//   const { arguments: args, options } = pageCommandLine(location.search);
//   args[0] ?? ''          // the first argument
//   options.get('lang')    // a named option, undefined when not given (the first of repeated ones)

/** @param {string} text */
function decoded(text) {
    try {
        return decodeURIComponent(text);
    } catch {
        return text;
    }
}

/**
 * @param {string} search the address's query, with or without its "?"
 * @returns {{ arguments: string[], options: Map<string, string> }}
 */
export function pageCommandLine(search) {
    const query = search.startsWith('?') ? search.slice(1) : search;
    /** @type {string[]} */
    const args = [];
    /** @type {Map<string, string>} */
    const options = new Map();
    if (query === '') return { arguments: args, options };
    for (const item of query.split('&')) {
        const equals = item.indexOf('=');
        if (equals < 0) {
            args.push(decoded(item));
            continue;
        }
        const key = decoded(item.slice(0, equals));
        if (!options.has(key)) options.set(key, decoded(item.slice(equals + 1)));
    }
    return { arguments: args, options };
}
