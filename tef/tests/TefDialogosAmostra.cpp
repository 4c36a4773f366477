// Shows one of the TEF window's network dialogs, for a look on a real display:
//   tef_dialogos_amostra menu|dados|valor|oculto|opcoes|banese
#include <QApplication>
#include <QTimer>

#include "tef/FrmTefNaoFiscalDadosDiversosRegras.h"
#include "tef/gui/FrmTefNaoFiscalBaneseOpcoes.h"
#include "tef/gui/FrmTefNaoFiscalDadosDiversos.h"
#include "tef/gui/FrmTefNaoFiscalMenu.h"
#include "tef/gui/FrmTefNaoFiscalOpcoes.h"

// The first argument picks the dialog, and with no argument the card menu is shown. The last
// branch has no name of its own to match: dados ends there as a plain text field, and so does a
// word that is not in the list. The strings set here stand in for what a network would send.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString qual = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("menu");
  TForm* f = nullptr;
  if (qual == QLatin1String("menu")) {
    auto* m = new TTefNaoFiscalMenu;
    m->Panel1->setText(QStringLiteral("Selecione a forma de pagamento"));
    m->ListBox1->addItems({QStringLiteral("1 - A vista"), QStringLiteral("2 - Parcelado pelo estabelecimento"),
                           QStringLiteral("3 - Parcelado pela administradora"), QStringLiteral("4 - Pré-datado")});
    m->Memo1->setPlainText(QStringLiteral("Parcelas de 2 a 12\nJuros de 1,99% a.m.\nValor mínimo R$ 10,00"));
    f = m;
  } else if (qual == QLatin1String("opcoes")) {
    auto* o = new TTefNaoFiscalOpcoes;
    o->pnlInformacao->setText(QStringLiteral("Selecione a operação desejada"));
    o->ListBox1->addItems({QStringLiteral("Cancelamento"), QStringLiteral("Consulta de Parcelas"),
                           QStringLiteral("Reimpressão"), QStringLiteral("Resumo das Vendas"),
                           QStringLiteral("Resgate de Prêmios"), QStringLiteral("Recarga de Celular"),
                           QStringLiteral("Cancelamento via Qr Code")});
    f = o;
  } else if (qual == QLatin1String("banese")) {
    f = new TTefNaoFiscalBaneseOpcoes;
  } else {
    auto* d = new TTefNaoFiscalDadosDiversos;
    d->SetCaption(QStringLiteral("Dados Digite o valor"));
    d->Panel1->setText(qual == QLatin1String("oculto") ? QStringLiteral("Digite a senha")
                                                        : QStringLiteral("Digite o valor do saque"));
    // The kind is set before Show, since the field prepares itself from it. With valor the 12,34
    // put in below is not what appears: a value field opens at 0,00. With oculto the 1234 stays,
    // but masked.
    d->OperacaoCampo = qual == QLatin1String("valor") ? CampoValorTef
                       : qual == QLatin1String("oculto") ? CampoOcultoTef
                                                         : CampoTextoTef;
    d->Edit1->setText(qual == QLatin1String("oculto") ? QStringLiteral("1234") : QStringLiteral("12,34"));
    f = d;
  }
  // Show does not block, unlike ShowModal, so the timer below is set and the event loop started
  // with the window already open.
  f->Show();
  // Closes the program after 20 seconds even if nobody touches the dialog, so a scripted run does
  // not hang on it.
  QTimer::singleShot(20000, &app, &QApplication::quit);
  return app.exec();
}
