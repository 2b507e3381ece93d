// Compiles the program's code away from the page: compiling on the page held its thread for most of
// a second, and the program's files, fetched meanwhile, waited for it. The compiled module goes back
// to the page; any failure goes back as a message, and the page then compiles the code itself.
onmessage = (event) => {
  WebAssembly.compileStreaming(fetch(event.data)).then((module) => postMessage(module)).catch((error) => {
    postMessage({ failed: String(error) });
  });
};
