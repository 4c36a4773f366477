/*
 * Draws text and lines straight onto a CUPS printer or a PDF file, in the device's own pixels.
 * Inicia picks and opens the device, the drawing calls then go to one painter, and Termina closes
 * the job. A step that fails leaves its message for Erro. InstalaTelaImpressao registers the
 * factory that makes one such object per request.
 */
#include "platform/gui/KvTelaImpressaoQt.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/KvTelaImpressao.h"

namespace kv::impressao {

namespace {

// Receipt printers are drawn at their own resolution; a PDF target takes the
// resolution of a thermal receipt printer, so a receipt keeps its proportions.
constexpr int ResolucaoPdf = 203;

class TelaQt : public TelaImpressao {
public:
  explicit TelaQt(const Impressora& i) : impressora_(i) {}

  bool Inicia(const QString& Titulo) override {
    if (impressora_.Tipo == TipoImpressora::Cups) {
      auto p = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(impressora_.Destino), QPrinter::HighResolution);
      if (!p->isValid()) {
        erro_ = QStringLiteral("a impressora %1 não foi encontrada").arg(impressora_.Nome);
        return false;
      }
      p->setDocName(Titulo);
      p->setFullPage(true);
      dispositivo_ = std::move(p);
    } else if (impressora_.Tipo == TipoImpressora::Arquivo) {
      QString destino = impressora_.Destino;
      // A raw target would carry another extension, so only the last one is replaced:
      // /tmp/cupom.txt becomes /tmp/cupom.pdf in the same folder.
      if (impressora_.Formato == FormatoAlvo::Bruto)
        destino = QFileInfo(destino).absolutePath() + QLatin1Char('/') + QFileInfo(destino).completeBaseName() +
                  QStringLiteral(".pdf");
      auto w = std::make_unique<QPdfWriter>(ProximoArquivoDoAlvo(destino));
      w->setResolution(ResolucaoPdf);
      w->setTitle(Titulo);
      w->setCreator(QStringLiteral("Kelvor"));
      w->setPageMargins(QMarginsF(0, 0, 0, 0));
      dispositivo_ = std::move(w);
    } else {
      erro_ = QStringLiteral("o dispositivo %1 não imprime pelo driver de impressão").arg(impressora_.Destino);
      return false;
    }
    // Comes after the resolution and margins, since the painter takes the device's measures when
    // it begins.
    if (!painter_.begin(dispositivo_.get())) {
      erro_ = QStringLiteral("não foi possível abrir a impressora %1").arg(impressora_.Nome);
      return false;
    }
    return true;
  }
  void Fonte(const QString& Nome, int Tamanho, bool Negrito) override {
    QFont f(Nome);
    f.setPointSize(Tamanho);
    f.setBold(Negrito);
    painter_.setFont(f);
  }
  // Y is the top of the text for the caller, while drawText wants the baseline, so the ascent of
  // the current font is added.
  void Texto(int X, int Y, const QString& T) override { painter_.drawText(X, Y + painter_.fontMetrics().ascent(), T); }
  void Linha(int X1, int Y1, int X2, int Y2) override { painter_.drawLine(X1, Y1, X2, Y2); }
  int AlturaTexto(const QString& T) override { return painter_.fontMetrics().boundingRect(T).height(); }
  int AlturaPagina() override { return dispositivo_ ? dispositivo_->height() : 0; }
  void NovaPagina() override {
    // Before Inicia has set a device the cast gives null and nothing happens.
    if (auto* p = dynamic_cast<QPagedPaintDevice*>(dispositivo_.get())) p->newPage();
  }
  bool Termina() override {
    // Covers a job that never began or has already ended; erro_ stays as it was.
    if (!painter_.isActive()) return false;
    if (!painter_.end()) {
      erro_ = QStringLiteral("a impressora %1 não aceitou o documento").arg(impressora_.Nome);
      return false;
    }
    return true;
  }
  QString Erro() const override { return erro_; }

private:
  Impressora impressora_;
  std::unique_ptr<QPaintDevice> dispositivo_;
  // Declared after the device so that it is destroyed first: a painter still active must not
  // outlive what it paints on.
  QPainter painter_;
  QString erro_;
};

}  // namespace

void InstalaTelaImpressao() {
  DefineFabricaTela([](const Impressora& i) { return std::make_unique<TelaQt>(i); });
}

}  // namespace kv::impressao
