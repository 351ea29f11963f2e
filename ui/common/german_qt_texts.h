#pragma once

#include <memory>

class QTranslator;

// Qt's own dialogs (print preview, print, file) in German while an object of this type lives;
// the rest of the program keeps its texts. Without Qt's German translations installed the
// dialogs stay as Qt ships them.
class GermanQtTexts {
 public:
  GermanQtTexts();
  ~GermanQtTexts();
  GermanQtTexts(const GermanQtTexts&) = delete;
  GermanQtTexts& operator=(const GermanQtTexts&) = delete;

  // True when the translations were found and are in use.
  bool Loaded() const { return translator_ != nullptr; }

 private:
  std::unique_ptr<QTranslator> translator_;
};
