#include "app/FrameTransparent.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "app/FrMenuBotoesRegras.h"
#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"

TFrameTransparent::TFrameTransparent(QWidget* owner) : QFrame(owner) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_NoSystemBackground);
  setFrameShape(QFrame::NoFrame);
}

namespace {

QPixmap face(const QImage& icone, int lado, const QColor& fundo) {
  QPixmap p(lado, lado);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QPainterPath caminho;
  caminho.addRoundedRect(QRectF(1, 1, lado - 2, lado - 2), lado / 8.0, lado / 8.0);
  g.fillPath(caminho, fundo);
  g.setPen(QPen(QColor(0x57, 0x57, 0x57), 1));
  g.drawPath(caminho);
  const int margem = lado / 6;
  if (!icone.isNull())
    g.drawImage(QRect(margem, margem, lado - 2 * margem, lado - 2 * margem),
                icone.scaled(lado - 2 * margem, lado - 2 * margem, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return p;
}

}  // namespace

void CarregaBotaoMenu(TImageGen* Botao, const QString& Base, const QString& Icone, int Lado, const QString& Tema) {
  if (!Botao) return;
  const QString base = QStringLiteral("\\btn\\") + (Tema.isEmpty() ? ChaveModulo : Tema) + Base;
  bool temTema = false;
  for (const char* ext : {".bmp", ".jpg", ".png"})
    temTema = temTema || QFileInfo::exists(CaminhoPrograma(base + QStringLiteral("1") + QLatin1String(ext)));
  if (temTema) {
    CarregaImagemBotao(Botao, CaminhoPrograma(base), nullptr, false, Lado > 40 ? QStringLiteral("64") : QString());
  } else {
    const QImage icone = FiguraDoPrograma(QStringLiteral("icones/") + Icone + QStringLiteral(".png"));
    Botao->Picture1 = face(icone, Lado, QColor(0xf4, 0xf4, 0xf4));
    Botao->Picture2 = face(icone, Lado, QColor(0xff, 0xe8, 0x9c));
  }
  Botao->setMinimumSize(Lado, Lado);
  Botao->setMaximumSize(Lado, Lado);
  Botao->Atualiza();
}

namespace {
QHash<QString, AberturaBotaoMenu>& aberturas() {
  static QHash<QString, AberturaBotaoMenu> a;
  return a;
}
}  // namespace

void DefineAberturaMenu(const QString& Botao, AberturaBotaoMenu Abertura) {
  if (Abertura) aberturas().insert(Botao, std::move(Abertura));
  else aberturas().remove(Botao);
}

bool TemAberturaMenu(const QString& Botao) { return aberturas().contains(Botao); }

void ExecutaAberturaMenu(const QString& Botao) {
  const AberturaBotaoMenu a = aberturas().value(Botao);
  if (a) a();
}

void PreparaBotoesMenu(QWidget* Frame, const QList<BotaoMenu>& Botoes, int Lado, const QString& Marcas,
                       const QStringList& Proprios, const QString& Tema) {
  for (const BotaoMenu& b : Botoes) {
    auto* botao = Frame->findChild<TImageGen*>(b.Nome);
    if (!botao) continue;
    botao->setToolTip(b.Dica);
    kv::DefineTag(botao, b.Ajuda);
    CarregaBotaoMenu(botao, b.Base, b.Icone, Lado, Tema);
    if (!b.Direito.isEmpty()) HabilitaBotao(botao, b.Direito, Marcas);
    if (b.Exibe != ExibeBotao::Sempre) botao->setVisible(BotaoVisivel(b));
    if (!Proprios.contains(b.Nome)) {
      if (!TemAberturaMenu(b.Nome)) botao->setEnabled(false);
      const QString nome = b.Nome;
      kv::Eventos(botao)->OnClick = [nome, botao](QObject*) {
        const AberturaBotaoMenu a = aberturas().value(nome);
        if (!a || !botao->isEnabled()) return;
        botao->setEnabled(false);
        struct Reabilita {
          TImageGen* b;
          ~Reabilita() { b->setEnabled(true); }
        } reabilita{botao};
        a();
      };
    }
    // The right-click help of the menus.
    kv::Eventos(botao)->OnMouseDown = [Frame](QObject* s, TMouseButton Botao, TShiftState, int, int) {
      AbreMenuAjuda(qobject_cast<QWidget*>(s), Frame->window(), Botao, QStringLiteral("help_kelvor_operacional"));
      // The help on the button is the button's topic in the operational help, not
      // a page named after its tooltip.
      if (Botao == mbRight) DefineArquivoAjudaEmFoco(QStringLiteral("help_kelvor_operacional.chm"));
    };
  }
}
