#include "ui/common/german_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

GermanQtTexts::GermanQtTexts() {
  auto translator = std::make_unique<QTranslator>();
  if (translator->load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator.get())) {
    translator_ = std::move(translator);
  }
}

GermanQtTexts::~GermanQtTexts() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
}
