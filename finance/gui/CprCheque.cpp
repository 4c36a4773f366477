/*
 * Shows a cheque for one payment and prints up to three things from it: the cheque, its back and a
 * copy. Executar stores the payment in the private fields, fills the controls and blocks while the
 * screen is open; SigaImprimirChequeClick then prints whatever is ticked and closes it. Some
 * printed values come from the controls and others from the stored fields, so a change to either
 * must consider both. The result of Executar tells only about the cheque itself, not about the
 * back or the copy.
 */
#include "finance/gui/CprCheque.h"

#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "finance/ChequeRegras.h"
#include "finance/gui/ChequeImpressao.h"
#include "finance/gui/CprListagens.h"
#include "finance/gui/DefineCheque.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvImpressoras.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTelaImpressao.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"

// A session passed in is copied; with none, the program's own is taken.
TFrmCprCheque::TFrmCprCheque(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("FrmCprCheque")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  SetPosition(poOwnerFormCenter);
  KeyPreview = true;
  EscFechaModal = true;
  kv::Eventos(SigaImprimirCheque)->OnClick = [this](QObject*) { SigaImprimirChequeClick(); };
  kv::Eventos(ConfigurarCheque)->OnClick = [this](QObject*) { ConfigurarChequeClick(); };
  kv::Eventos(DefineImpressora)->OnClick = [](QObject*) { AbreEscolhaImpressora(); };
  kv::Eventos(SaidaEmitirCheque)->OnClick = [this](QObject*) { Close(); };
  // clicked is emitted when the user toggles the box, not when code calls setChecked, so changing
  // the box from code does not update the name.
  QObject::connect(CkChequeNominal, &QCheckBox::clicked, this, [this](bool) { kv::guarded([this] { CkChequeNominalClick(); }); });
  QPalette titulo = ImCheque->palette();
  titulo.setColor(QPalette::Window, kv::CorQt(Sessao.CorSolida));
  titulo.setColor(QPalette::WindowText, kv::CorQt(Sessao.CorFonteSolida));
  ImCheque->setPalette(titulo);
  ChequeCidade->setText(Sessao.CidadeEmpresa);
}

TFrmCprCheque::~TFrmCprCheque() = default;

bool TFrmCprCheque::Executar(const QString& Conta, const QDate& Data, Currency Valor, const QString& Favorecido,
                             const QString& Documento, const QString& Numero, const QString& CustoPrincipal,
                             const QString& CustoSecundario, const QString& Historico) {
  conta_ = Conta;
  data_ = Data;
  valor_ = Valor;
  favorecido_ = Favorecido;
  documento_ = Documento;
  numero_ = Numero;
  principal_ = CustoPrincipal;
  secundario_ = CustoSecundario;
  historico_ = Historico;
  // Reset on each showing, so a screen used twice does not report the first printing for the
  // second.
  impresso_ = false;
  const TextosCheque t = MontaTextosCheque(Valor, Data);
  NomeConta->setText(Conta);
  ValorCheque->setText(t.Valor);
  ValorExtenso1->setPlainText(t.Extenso);
  NumeroCheque->setText(Numero);
  DataCheque->setText(t.Dia + QString(22, u' ') + t.Mes + QString(13, u' ') + t.Ano);
  ShowModal();
  return impresso_;
}

// Splits the words as the box holds them now, not as Executar first wrote them.
QStringList TFrmCprCheque::LinhasExtenso() const { return LinhasExtensoCheque(ValorExtenso1->toPlainText()); }

void TFrmCprCheque::CkChequeNominalClick() {
  // Unticking empties the name, and the cheque is printed from this control, so it then carries no
  // payee.
  ChequeNominal->setText(CkChequeNominal->isChecked() ? favorecido_ : QString());
}

void TFrmCprCheque::SigaImprimirChequeClick() {
  // A refusal stops everything, the back and the copy included, and leaves the screen open.
  const QString recusa = ConfereImpressaoCheque(Sessao.Rede, conta_);
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, ValorExtenso1);
    return;
  }
  if (CkCheque->isChecked()) {
    // The positions belong to the bank, so the account is first resolved to its bank.
    const LayoutCheque l = LeLayoutCheque(Sessao.Rede, BancoDaConta(Sessao.Rede, conta_, nullptr), false);
    // Worked out again for the day, month and year, since DataCheque holds them as one text padded
    // with blanks. The amount, name, city and words come from the controls.
    const TextosCheque t = MontaTextosCheque(valor_, data_);
    ConteudoCheque c{ValorCheque->text(), ChequeNominal->text(), ChequeCidade->text(), t.Dia, t.Mes, t.Ano,
                     LinhasExtenso()};
    MostraChequeImpressao(this, c, l);
    impresso_ = true;
  }
  // The question is asked only when the back is ticked; any answer but "SIM" skips the back and
  // goes on to the copy.
  if (CkVerso->isChecked() &&
      MostraMensagem(QStringLiteral("Vire o Cheque para eu Imprimir no Verso. Posso Imprimir ?"),
                     QStringLiteral("Responda-me..."), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM") {
    // The history on the back, below three blank lines.
    std::unique_ptr<kv::impressao::TelaImpressao> tela = kv::impressao::CriaTela(kv::impressao::ImpressoraAtual());
    // Covers both no print job at all and one that would not start; the else branch reads the
    // error only if the job exists.
    if (tela && tela->Inicia(QStringLiteral("Verso do Cheque"))) {
      tela->Fonte(QStringLiteral("Arial"), 10, false);
      const QStringList linhas{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                               QString(7, u' ') + historico_};
      // y adds up the heights of the lines already drawn: if each is 40 high, the history starts
      // at 120.
      int y = 0;
      for (const QString& l : linhas) {
        tela->Texto(0, y, l);
        y += tela->AlturaTexto(l);
      }
      // The job can still fail when it ends. That is reported, but the copy below is made all the
      // same.
      if (!tela->Termina())
        MostraMensagem(QStringLiteral("O verso do cheque não foi impresso: ") + tela->Erro(), QStringLiteral("Atenção"),
                       QStringLiteral("ERRO"), 0, clRed, 0, 0);
    } else {
      MostraMensagem(QStringLiteral("O verso do cheque não foi impresso: ") + (tela ? tela->Erro() : QString()),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    }
  }
  if (CkCopia->isChecked()) {
    QList<LinhaCopiaCheque> linhas = LinhasCopiaMarcadas(Sessao, Pagos);
    // With no marked entries to list, the copy describes the cheque itself, in one line built from
    // the values given to Executar. So linhas has at least one line from here on, which linhas[0]
    // below relies on.
    if (linhas.isEmpty()) {
      LinhaCopiaCheque l;
      l.Valor = valor_;
      l.Historico = historico_;
      l.Cliente = favorecido_;
      l.Documento = documento_;
      l.CustoPrincipal = principal_;
      l.CustoSecundario = secundario_;
      l.NumeroDocumento = numero_;
      l.ClienteConta = conta_;
      linhas << l;
    }
    // The lines are stored before printing, for one line or several alike.
    GravaLinhasCopia(Sessao, linhas);
    const QString moeda = Sessao.SimboloMoeda + u' ';
    // A single line prints with its own number, amount, customer and account. With two or more, no
    // line speaks for the whole, so the number, total and payee come from the cheque's controls:
    // lines of 100 and 250 print the cheque's amount, not either of theirs.
    if (linhas.size() < 2)
      ImprimeCopiaCheque(Sessao, linhas[0].NumeroDocumento,
                         moeda + FormatFloat(QStringLiteral("#,##0.00"), double(linhas[0].Valor)), linhas[0].Cliente,
                         linhas[0].ClienteConta, QString());
    else
      ImprimeCopiaCheque(Sessao, NumeroCheque->text(), moeda + ValorCheque->text(), ChequeNominal->text(), conta_,
                         QString());
  }
  Close();
}

// Opens the position settings for the account given to Executar. SigaImprimirChequeClick reads the
// layout anew each time, so changes saved there apply to the next print.
void TFrmCprCheque::ConfigurarChequeClick() {
  TDefineCheque d(this, &Sessao);
  d.MostraConfiguracaoCheque(conta_);
}
