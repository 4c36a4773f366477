/*
 * Copies a movement either once, after a yes/no question, or many times over a period chosen in a
 * modal window. ExibirClonar is the entry: it checks that the source exists, then goes straight to
 * ExecutarClonar for mode "N" or shows the window. In the window, BtSigaClick turns the ticked
 * weekdays, the two dates and the period into a list of dates and clones the movement held in
 * empresa_ and numero_, so ExibirClonar has to run before it.
 */
#include "stock/gui/GrClonar.h"

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"

namespace {

// The order matters: BtSigaClick takes a day's number from its position plus one, so Segunda is 1
// and Domingo 7, the numbering QDate::dayOfWeek uses.
const char* const DiasClonar[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};

}  // namespace

TGeralClonar::TGeralClonar(const SessaoCaixa& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("GeralClonar")), sessao_(Sessao) {
  setupUi(this);
  for (const char* d : DiasClonar) {
    auto* it = new QListWidgetItem(QString::fromUtf8(d), ClSemana);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // A list item shows no check box until it has a check state, so the explicit Unchecked is what
    // makes the box appear.
    it->setCheckState(Qt::Unchecked);
  }
  BtSiga->OnClick = [this](QObject*) { BtSigaClick(); };
  BtSaida->OnClick = [this](QObject*) { Close(); };
  BtSaida->SetCancel(true);
  kv::Eventos(LbSemanal)->OnClick = [this](QObject*) { alternaPeriodo(CkSemana); };
  kv::Eventos(LbQuinzenal)->OnClick = [this](QObject*) { alternaPeriodo(CkQuinzena); };
  kv::Eventos(LbMensal)->OnClick = [this](QObject*) { alternaPeriodo(CkMes); };
  kv::Eventos(Lab01)->OnClick = [this](QObject*) { MostraCalendario(InicioFiltro, nullptr, 0, 0); };
  kv::Eventos(Lab02)->OnClick = [this](QObject*) { MostraCalendario(FimFiltro, nullptr, 0, 0); };
  for (QLabel* l : {LbSemanal, LbQuinzenal, LbMensal}) l->setStyleSheet(QStringLiteral("color: #%1").arg(uint(sessao_.Aparencia.Cor) & 0xFFFFFF, 6, 16, QChar(u'0')));
  AjustaResolucao(this);
  adjustSize();  // the window takes the size of its panel
}

// Runs from the clicks on the three labels, not from the radio buttons themselves.
void TGeralClonar::alternaPeriodo(QRadioButton* Botao) {
  if (!Botao->isChecked()) {
    Botao->setChecked(true);
    return;
  }
  // A selected period clicked again is cleared: no period at all.
  Botao->setAutoExclusive(false);
  // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
  // lifted just for this call and put back afterwards.
  Botao->setChecked(false);
  Botao->setAutoExclusive(true);
}

void TGeralClonar::ExibirClonar(const QString& Tipo, const QString& TabelaCabecalho, const QString& TabelaItens,
                                const QString& Empresa, const QString& Numero, const QString& Modo) {
  empresa_ = Empresa;
  numero_ = Numero;
  // Tested before the mode is looked at, so an empty source neither asks the question nor opens
  // the window.
  if (!clonar::ExisteOrigem(sessao_, {Tipo, Empresa, Numero, TabelaCabecalho, TabelaItens, {}})) {
    MostraMensagem(sessao_.Login.Apelido + QStringLiteral(", o Arquivo está vazio não é possível Clonar  !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  if (Modo == u"N") {
    if (MostraMensagem(sessao_.Login.Apelido + QStringLiteral(", deseja clonar ") + Tipo + QStringLiteral(" ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"NAO")
      return;
    // The result can be dropped here: ExecutarClonar itself tells the user the new number or the
    // error. The copy is asked for with a null date.
    ExecutarClonar(Tipo, Empresa, Numero, TabelaCabecalho, TabelaItens, Modo, {});
    return;
  }
  InicioFiltro->setFocus();
  ShowModal();
}

QString TGeralClonar::ExecutarClonar(const QString& Tipo, const QString& Empresa, const QString& Numero,
                                     const QString& TabelaCabecalho, const QString& TabelaItens, const QString& Modo,
                                     const QDate& Data) {
  // The namespace is needed: unqualified, the name would find this method instead of the rule it
  // calls.
  const clonar::ResultadoClone r =
      clonar::ExecutarClonar(sessao_, {Tipo, Empresa, Numero, TabelaCabecalho, TabelaItens, Data});
  if (!r.Ok()) {
    MostraMensagem(sessao_.Login.Apelido + QStringLiteral(", não foi possível clonar: ") + r.Erro,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return {};
  }
  // In other modes a success is silent and the caller has just the returned number to go by; a
  // failure is told in every mode.
  if (Modo == u"N")
    MostraMensagem(Tipo + QStringLiteral(" (") + Numero + QStringLiteral(") Clonado para (") + r.Numero + u')',
                   QStringLiteral("Sucesso !!!"), QStringLiteral("OK"), 0, 32768, 0, 0);
  return r.Numero;
}

QDate TGeralClonar::leData(QLineEdit* Campo, const QString& Rotulo) {
  // As typed: a two-digit year is 20yy.
  const QDate d = DataDoCampo(Campo);
  if (!d.isValid())
    MostraMensagem(sessao_.Login.Apelido + u' ' + Rotulo + QStringLiteral(" está Incorreta, por favor Verifique."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
  return d;
}

void TGeralClonar::BtSigaClick() {
  QSet<int> dias;
  for (int i = 0; i < ClSemana->count(); ++i)
    if (ClSemana->item(i)->checkState() == Qt::Checked) dias.insert(i + 1);
  if (dias.isEmpty()) {
    MostraMensagem(sessao_.Login.Apelido + QStringLiteral(", defina o dia da semana para geração dos clones !!!"),
                   QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0, ClSemana);
    return;
  }
  // Both dates are required.
  const QDate inicio = leData(InicioFiltro, QStringLiteral("a data início"));
  const QDate fim = leData(FimFiltro, QStringLiteral("a data fim"));
  // With no button checked, which alternaPeriodo makes possible, the period is Nenhum.
  const clonar::Periodo p = CkMes->isChecked()        ? clonar::Periodo::Mensal
                            : CkQuinzena->isChecked() ? clonar::Periodo::Quinzenal
                            : CkSemana->isChecked()   ? clonar::Periodo::Semanal
                                                      : clonar::Periodo::Nenhum;
  const clonar::ResultadoPeriodico r =
      clonar::ClonaPeriodico(sessao_, empresa_, numero_, clonar::DatasClonagem(inicio, fim, dias, p));
  // An error may come after some clones were made: the message gives how many, and the window
  // stays open with the choices as they were.
  if (!r.Erro.isEmpty()) {
    MostraMensagem(sessao_.Login.Apelido + QStringLiteral(", a clonagem parou com ") +
                       QString::number(r.Numeros.size()) + QStringLiteral(" clone(s) gerado(s): ") + r.Erro,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  MostraMensagem(sessao_.Login.Apelido + QStringLiteral(", clonagem concluída com sucesso !!!"),
                 QStringLiteral("Sucesso !!!"), QStringLiteral("OK"), 0, 32768, 0, 0);
  Close();
}
