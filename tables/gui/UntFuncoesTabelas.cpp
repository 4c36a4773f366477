/*
 * Routes a table name or a document kind to the screen that shows it. Screens owned by other
 * subsystems are reached through callbacks kept in function-local statics, which the Define
 * functions fill and the two opening functions read. Tables without such a callback go to
 * TTabelasAdmin through the opener name that AbridorDaTabela gives, apart from a few names handled
 * on their own. A callback that is not installed opens nothing and shows no message, so
 * installation has to come before the first use.
 */
#include "tables/gui/UntFuncoesTabelas.h"

#include <QHash>
#include <QPointer>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "tables/TabelasRegras.h"
#include "tables/gui/KvPerfilBase.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {
// Built on first use, so an installer that runs during static initialisation still finds it
// constructed. Keys are lower case.
QHash<QString, AberturaRegistroTabela>& aberturasRegistro() {
  static QHash<QString, AberturaRegistroTabela> a;
  return a;
}
}  // namespace

// Installing again under the same name in any case replaces the opener; an empty function removes
// it, so stored openers are callable.
void DefineAberturaRegistroTabela(const QString& Tabela, AberturaRegistroTabela Abertura) {
  if (Abertura) aberturasRegistro().insert(Tabela.toLower(), std::move(Abertura));
  else aberturasRegistro().remove(Tabela.toLower());
}

void AbreTabelaPeloNome(const QString& Tabela, const QString&, const QString& Direito, QWidget* Controle,
                        const QString& Chave, const QString& Legenda) {
  const QString nome = Tabela.toLower();
  // A copy, so the opener stays alive even if the table is changed while it runs.
  const AberturaRegistroTabela registro = aberturasRegistro().value(nome);
  // An unknown name skips the right check too, and falls through to the focus call.
  if (registro || TabelaConhecida(nome) || !AbridorDaTabela(nome).isEmpty()) {
    // The right is asked for before any screen opens, a register's own included.
    if (!Direito.isEmpty() && !TemDireito(Direito)) {
      MostraMensagem(ApelidoLogado + TextoSemDireitoTabela(), u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0, Controle, false,
                     nullptr, nullptr, 0, u"SIM"_s);
      return;
    }
    const QString abridor = AbridorDaTabela(nome);
    // An installed opener comes first, so it takes precedence over a built-in screen of the same
    // name.
    if (registro) {
      registro(Chave.trimmed());
    } else if (nome == u"perfilbase") {
      // One fresh profile form: an open one is brought up and closed first.
      for (TForm* f : Screen->ListaForms())
        if (f->Name() == u"PerfilKelvor" && !f->Liberado()) {
          f->SetWindowState(wsMaximized);
          f->Close();
        }
      (new TPerfilKelvor())->ShowModal();
    } else if (nome == u"assunto") {
      // The organizer's subjects, on the subject asked for when one is given.
      (new TTabelasAdmin())->EditarAssunto(Chave.trimmed());
    } else if (nome == u"spede520" || nome == u"spede530") {
      (new TTabelasAdmin())->EditarSpedE520_E530(nome.right(4).toUpper());
    } else if (!abridor.isEmpty()) {
      auto* tela = new TTabelasAdmin();
      tela->Editar(abridor, u"M"_s, nome == u"ibptax" ? Legenda : QString());
    }
  }
  // Reached after an opening and for unknown names, but not after a refusal, which returns
  // earlier.
  if (Controle) FocaCampo(Controle, u"N"_s);
}

namespace {
AberturaFinanceiro& aberturaFinanceiroTabelas() {
  static AberturaFinanceiro a;
  return a;
}
AberturaDocumentoMovimento& aberturaMovimento() {
  static AberturaDocumentoMovimento a;
  return a;
}
AberturaCobranca& aberturaCobranca() {
  static AberturaCobranca a;
  return a;
}
AberturaDoChamador& aberturaProjeto() {
  static AberturaDoChamador a;
  return a;
}
AberturaDoChamador& aberturaProcedimento() {
  static AberturaDoChamador a;
  return a;
}
}  // namespace

void DefineAberturaProjeto(AberturaDoChamador Abertura) { aberturaProjeto() = std::move(Abertura); }
void DefineAberturaProcedimento(AberturaDoChamador Abertura) { aberturaProcedimento() = std::move(Abertura); }

void DefineAberturaCobranca(AberturaCobranca Abertura) { aberturaCobranca() = std::move(Abertura); }

// Replaces both callbacks at once; a member left empty disables that route.
void DefineAberturaFinanceiro(AberturaFinanceiro Abertura) { aberturaFinanceiroTabelas() = std::move(Abertura); }

void DefineAberturaDocumentoMovimento(AberturaDocumentoMovimento Abertura) { aberturaMovimento() = std::move(Abertura); }

// Picks the route by Tipo, which must match exactly, accents included; an unknown kind opens
// nothing.
void AbreDocumentoHistorico(const QString& Tipo, const QString& Chave, TForm* Chamador, const QString& Periodo,
                            const QString& Inicio, const QString& Fim) {
  const QString titulo = u"Atenção  !!!"_s;
  auto naoEncontrado = [&] {
    MostraMensagem(ApelidoLogado + u", Registro não encontrado !!!"_s, titulo, u"OK"_s, 0, clRed, 0, 0, nullptr, false,
                   nullptr, nullptr, 0, u"SIM"_s);
  };
  const AberturaFinanceiro& financeiro = aberturaFinanceiroTabelas();
  // A key that does not read as a nonzero number is taken as a cost centre, so an empty key or "0"
  // goes this way, while "15" is looked up as a record.
  if (Tipo == u"Financeiro" && InteiroDoTexto(Chave).value_or(0) == 0) {
    if (financeiro.Centro) financeiro.Centro(Chave, Periodo, Inicio, Fim, Chamador);
  } else if (Tipo == u"Financeiro") {
    // The record number is read as a whole number before it reaches a statement.
    const QString recno = QString::number(InteiroDoTexto(Chave).value_or(0));
    if (!LocalizaCampo(u"recpag"_s, &KvDb->Rede, u"recno"_s, recno, u"recno,tipo"_s).isEmpty()) {
      // The second column asked for, tipo, copied out of the shared lookup result before the
      // opener runs.
      const QString tipo = ResultadoLocaliza[2];
      if (financeiro.Registro) financeiro.Registro(recno, tipo, Chamador);
    } else {
      if (!LocalizaCampo(u"hstconta"_s, &KvDb->Rede, u"recno"_s, Chave, u"recno"_s).isEmpty())
        MostraMensagem(ApelidoLogado + u", este registro está no Arquivo de Histórico e não pode ser Alterado !!!"_s,
                       titulo, u"OK"_s, 0, clRed, 0, 0, nullptr, false, nullptr, nullptr, 0, u"SIM"_s);
      else naoEncontrado();
    }
  } else if (const auto sindicato = RegistroDoHistorico(Tipo)) {
    // The union's record in its editor; the table's whole statement is written
    // back once it closes (a communication stays open on its row: its screen
    // does that itself when it closes).
    QPointer<TTabelasAdmin> tela = new TTabelasAdmin();
    tela->Editar(sindicato->Abridor, u"M"_s, QString(), Chave);
    // The QPointer turns null if the form was destroyed during Editar, and a form still visible is
    // left alone. mid(6) drops "Editar": "EditarSindicatoProcesso" names the dataset
    // "SindicatoProcesso".
    if (tela && !tela->isVisible())
      tela->Tabela->Dedicado(sindicato->Abridor.mid(6))->SQL.SetText(u"select * from "_s + sindicato->Tabela);
  } else if (Tipo == u"Cobrança") {
    // The record number is read as a whole number before it reaches the filter.
    if (aberturaCobranca()) aberturaCobranca()(QString::number(InteiroDoTexto(Chave).value_or(0)));
  } else if (Tipo == u"Movimento" || Tipo == u"Orçamento" || Tipo == u"Ordem de Serviço") {
    // Quotations and service orders share the table os; only a sale reads venda.
    const QString tabela = Tipo == u"Movimento" ? u"venda"_s : u"os"_s;
    const QString recno = QString::number(InteiroDoTexto(Chave).value_or(0));
    // The lookup also fetches the number the screen needs: record 42 holding "OS-00000009/a0" is
    // opened with both values.
    if (LocalizaCampo(tabela, &KvDb->Rede, u"recno"_s, recno, u"recno,numero"_s).isEmpty()) naoEncontrado();
    else if (aberturaMovimento()) aberturaMovimento()(ResultadoLocaliza[2], recno);
  } else if (Tipo == u"Projeto") {
    if (aberturaProjeto()) aberturaProjeto()(Chamador);
  } else if (Tipo == u"Procedimento") {
    if (aberturaProcedimento()) aberturaProcedimento()(Chamador);
  }
  // Runs after every route, even when nothing was found or installed, so a caller minimised
  // beforehand does not stay that way.
  if (Chamador) Chamador->SetWindowState(wsMaximized);
}

void InstalaTelasTabelas() {
  // Adapts the five lookup arguments: the grid becomes the control that regains focus, the search
  // text becomes Chave, and the legend is empty.
  DefineAbreTabela([](const QString& Tabela, const QString& Modo, const QString& Direito, QWidget* Grade,
                      const QString& Busca) { AbreTabelaPeloNome(Tabela, Modo, Direito, Grade, Busca, QString()); });
}
