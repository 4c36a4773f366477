// The print panel's report forms and templates (the letterhead, the certificate,
// the price table of the first model, the analytic result centres and chart of
// accounts), the module lists, what the listings take from the screen (filter
// texts, totals, captions), and the printer choice.
#include <QCoreApplication>
#include <QRadioButton>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvCorGui.h"
#include "reports/DbFastReport.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tables/TabListagemDados.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {

// The grid's dataset with its controls enabled again.
void soltaGradeRelatorio(TDataSet* d) {
  if (!d) return;
  while (d->ControlsDisabled()) d->EnableControls();
}

QString textoFiltroRelatorio(QWidget* Pagina, const char* Nome) {
  QWidget* w = Pagina->findChild<QWidget*>(QString::fromLatin1(Nome));
  if (auto* e = qobject_cast<TMaskEdit*>(w)) return e->Text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return QString();
}

}  // namespace

void TTabelasAdmin::completaListagem(tablist::LayoutListagem& L, TDataSet* Dados) {
  if (L.TitulosDoCampo && Dados)
    for (tablist::ColunaListagem& c : L.Colunas)
      if (const TField* f = Dados->FindField(c.Campo)) c.Titulo = f->DisplayLabel();
  const QString& k = L.Chave;
  if (k == u"Sint60A") {
    // The company and the period as typed on the Sintegra filter page; the net
    // figure of the whole filtered table.
    L.TituloSecundario = textoFiltroRelatorio(PgSintegra, "EdEmpresa");
    L.TituloTerciario = u"Período de "_s + textoFiltroRelatorio(PgSintegra, "EdInicio") + u" até "_s +
                        textoFiltroRelatorio(PgSintegra, "EdFim");
    L.Textos << tablist::TextoTotal{13, tablist::LiquidoSint60A(JuncaoTabela), tablist::Alinhamento::Direita};
  } else if (k == u"Saldo") {
    L.TituloTerciario = windowTitle();
  } else if (k == u"SindicatoHomologacao") {
    int linhas = 0;
    if (Dados && Dados->Active() && !Dados->IsEmpty()) {
      const int aqui = Dados->RecNo();
      Dados->Last();
      linhas = Dados->RecNo();
      if (aqui > 0) Dados->SetRecNo(aqui);
    }
    L.Textos << tablist::TextoTotal{9, tablist::TotalHomologacao(linhas, JuncaoTabela), tablist::Alinhamento::Esquerda};
  } else if (k == u"Tabela de Preços") {
    const tablist::TecnologiaModulos t = RbHalvani->isChecked()       ? tablist::TecnologiaModulos::Halvani
                                         : RbWebProducao->isChecked() ? tablist::TecnologiaModulos::Web
                                         : RbDesktop->isChecked()     ? tablist::TecnologiaModulos::Desktop
                                                                      : tablist::TecnologiaModulos::Outra;
    L.Rodape = tablist::RodapeTabelaPrecos(SessaoDoPrograma(), t);
  } else if (k == u"Download versão") {
    L.TituloPrincipal = tablist::TituloDownload(PlataformaFiltro);
  }
}

void TTabelasAdmin::imprimeCertificado() {
  TDataSet* d = DadosDaGrade();
  if (d->State() == dsEdit || d->State() == dsInsert) {
    // The write path ends a post silently; a refused row stays in edit and ends
    // the command with its message.
    try {
      d->Post();
    } catch (const EAbort&) {
      if (d->State() == dsEdit || d->State() == dsInsert) throw;
    }
  }
  const tablist::CertificadoIntervencao c = tablist::DadosCertificado(SessaoDoPrograma(), *d);
  soltaGradeRelatorio(d);
  Screen->SetCursor(crDefault);
  if (const auto& f = tablist::FormulariosDaListagem(); f.Certificado) f.Certificado(c, Grid1);
}

void TTabelasAdmin::imprimePapelTimbrado() {
  Screen->SetCursor(crDefault);
  // The text of the screen's first document page.
  const QString texto = DbWord1->toPlainText();
  if (const auto& f = tablist::FormulariosDaListagem(); f.PapelTimbrado) f.PapelTimbrado(texto, CbTipoListagem);
  soltaGradeRelatorio(DadosDaGrade());
}

void TTabelasAdmin::imprimeModulos(const QString& Tipo) {
  if (PlataformaFiltro.isEmpty()) {
    // The panels close first: the message ends the command on the grid.
    SaidaFiltrarClick(this);
    MostraMensagem(ApelidoLogado + u" antes de imprimir defina no filtro qual a "_s + u"tecnologia !!!"_s,
                   u"Atenção"_s, u"OK"_s, 0, clBlack, 0, 0, Grid1);
    return;
  }
  if (Tipo != u"Download versão" && Tipo != u"Tabela de Preços") return;
  imprimeListagem(tablist::LayoutDaListagem(Tipo), DadosDaGrade(), nullptr);
}

void TTabelasAdmin::imprimePrecoModelo1() {
  TDataSet* d = DadosDaGrade();
  const TField* tabela = d->FindField(u"tabelacodigo"_s);
  const TField* empresa = d->FindField(u"empresa"_s);
  AtivaModuloFastReport(u"1"_s);
  tablist::AbrePrecoModelo1(SessaoDoPrograma(), *DbFrp->Zq(1), *DbFrp->Zq(2), tabela ? tabela->AsString() : QString(),
                            empresa ? empresa->AsString() : QString());
  Screen->SetCursor(crDefault);
  if (DbFrp->Zq(1)->IsEmpty()) {
    // The pool goes before the message, which ends the command.
    AtivaModuloFastReport(u"0"_s);
    MostraMensagem(ApelidoLogado + u" não existem dados para serem impressos !!!"_s, u"Atenção"_s, u"OK"_s, 0, clBlack,
                   0, 0, CbTipoListagem);
    return;
  }
  // The screen gives way to the template's preview and comes back maximised.
  auto mostra = OnShow;
  OnShow = nullptr;
  showMinimized();
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), tablist::ModeloPrecoModelo1(), NomeEmpresa, TituloTabela,
                       SubtituloFiltro, 0, QString(), QString(), Grid1);
  showMaximized();
  OnShow = mostra;
  AtivaModuloFastReport(u"0"_s);
}

void TTabelasAdmin::imprimeAnalitica(bool Centros, const QString& Tipo) {
  TDataSet* d = DadosDaGrade();
  Screen->SetCursor(crHourGlass);
  const QString tabela = Centros ? tablist::CriaAnaliticaCentros(SessaoDoPrograma(), *d)
                                 : tablist::CriaAnaliticaPlano(SessaoDoPrograma(), *d);
  // The pool and the temporary table go in every case, also when the listing
  // fails, before the message (which ends the command).
  struct FimAnalitica {
    QString tabela;
    bool pool = false;
    ~FimAnalitica() {
      try {
        if (pool) AtivaModuloFastReport(u"0"_s);
        tablist::ApagaAnalitica(SessaoDoPrograma(), tabela);
      } catch (...) {
      }
    }
  };
  bool vazio = false;
  {
    FimAnalitica fim{tabela};
    if (!Centros) QCoreApplication::processEvents();
    AtivaModuloFastReport(u"1"_s);
    fim.pool = true;
    AbreConsulta(DbFrp->Zq(1), &KvDb->Rede, u"select * from "_s + tabela + u" order by codigo"_s);
    vazio = DbFrp->Zq(1)->IsEmpty();
    Screen->SetCursor(crDefault);
    if (!vazio)
      ExecutaRelatorioFast(SessaoDoPrograma().Apelido(),
                           Centros ? tablist::ModeloCentrosAnalitico() : tablist::ModeloPlanoAnalitico(), NomeEmpresa,
                           TituloTabela, Tipo, 0, QString(), QString(), Grid1);
  }
  soltaGradeRelatorio(d);
  if (vazio)
    MostraMensagem(u"Não foi encontrado registro para os dados informados!!!)"_s, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0,
                   0, CbTipoListagem);
}

void TTabelasAdmin::BtDefinirImpressoraClick(QObject*) {
  // The chooser comes in front of the stay-on-top screen; re-showing the window
  // must not lay it out again.
  auto mostra = OnShow;
  OnShow = nullptr;
  SetFormStyle(fsNormal);
  AbreEscolhaImpressora();
  SetFormStyle(fsStayOnTop);
  OnShow = mostra;
}
