// The lookup-table screen's detail rows and the commands around them: the
// detail buttons, the detail grid's events, the price-table import and
// adjustments, the raw-material kit clone, the organizer link, the CSV panel and
// the dental symbol clearing.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Clona.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/EstatisticasCarga.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControlesGauge.h"
#include "tables/TabDetalheRegras.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {

QString apelidoDetalhe() { return ApelidoLogado; }

bool editandoDetalhe(const TDataSet* d) { return d && (d->State() == dsInsert || d->State() == dsEdit); }

// What was typed in the price table's own row is stored first, through the
// table's rules, so a run acts on the row the table keeps (its company, its
// percentage) and its check under lock compares with what is stored. The write
// path stores the row and ends the post silently; a refusal keeps it in edit,
// after its message, and the run does not start.
void gravaLinhaDaTabelaPreco(TDataSet* d) {
  if (!editandoDetalhe(d)) return;
  try {
    d->Post();
  } catch (const EAbort&) {
    if (editandoDetalhe(d)) throw;
  }
}

QString valorDetalhe(const TDataSet* d, const QString& Campo) {
  const TField* f = d ? d->FindField(Campo) : nullptr;
  return f ? f->AsString() : QString();
}

// The price table whose products the detail grid lists is the code its row is
// stored with: a code typed over it and not saved (another table's, or one for
// a row not yet stored) would take a run that does not store the row first to
// the products of that other table. Empty for a row not yet stored, which
// lists no product: the run does not start (with no code it would reach the
// table of code 0).
QString codigoGuardadoDaTabelaPreco(const TDataSet* d) {
  if (!editandoDetalhe(d)) return valorDetalhe(d, u"TabelaCodigo"_s);
  const qint64 recno = InteiroDoTexto(valorDetalhe(d, u"recno"_s)).value_or(0);
  if (d->State() == dsInsert || recno <= 0) return QString();
  const auto lida = LinhasComParametros(&KvDb->Rede, u"select tabelacodigo from estoquepreco where recno=:r"_s,
                                        {{u"r"_s, recno}});
  return lida.isEmpty() ? QString() : lida.first().value(0);
}

// The recno of the price table's own row (0 for a row not yet stored).
qint64 recnoDaTabelaPreco(const TDataSet* d) { return InteiroDoTexto(valorDetalhe(d, u"recno"_s)).value_or(0); }

// The hourglass and the progress box while a batch runs, put back however it ends.
class LoteDetalhe {
public:
  LoteDetalhe(QWidget* Progresso, TGauge* Gauge) : progresso_(Progresso), gauge_(Gauge) {
    Screen->SetCursor(crHourGlass);
    progresso_->setVisible(true);
    gauge_->SetMaxValue(1);
    gauge_->SetProgress(0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ~LoteDetalhe() {
    progresso_->setVisible(false);
    Screen->SetCursor(crDefault);
  }
  void concluido() { gauge_->SetProgress(gauge_->MaxValue()); }
  LoteDetalhe(const LoteDetalhe&) = delete;
  LoteDetalhe& operator=(const LoteDetalhe&) = delete;

private:
  QWidget* progresso_;
  TGauge* gauge_;
};

// Runs a posting; a failure is shown (the posting left nothing of it) and false
// comes back.
bool lancaDetalhe(const std::function<void()>& Lancamento) {
  try {
    Lancamento();
    return true;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    MostraMensagem(apelidoDetalhe() + u", não foi possível concluir a operação, nada foi alterado: "_s +
                       QString::fromUtf8(e.what()) + u" !!!"_s,
                   u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
    return false;
  }
}

}  // namespace

void TTabelasAdmin::ligaDetalhe() {
  BtImportarAux->OnClick = [this](QObject* s) { BtImportarAuxClick(s); };
  BtAjusteSiga->OnClick = [this](QObject* s) { BtAjusteSigaClick(s); };
  kv::Eventos(EdAjustePreco)->OnExit = [this](QObject* s) { EdAjustePrecoExit(s); };
  kv::Eventos(EdAjustePrecoSinal)->OnExit = [this](QObject* s) { EdAjustePrecoSinalExit(s); };
  kv::Eventos(LbMargemLucro)->OnClick = [this](QObject* s) { LbMargemLucroClick(s); };
  BtClonar->OnClick = [this](QObject* s) { BtClonarClick(s); };
  BtClonePesquisa->OnClick = [this](QObject* s) { BtClonePesquisaClick(s); };
  BtSigaClonar->OnClick = [this](QObject* s) { BtSigaClonarClick(s); };
  BtSaidaClonar->OnClick = [this](QObject* s) { SaidaFiltrarClick(s); };
  BtImportar->OnClick = [this](QObject* s) { BtImportarClick(s); };
  ImportarCsvSaida->OnClick = [this](QObject* s) { ImportarCsvSaidaClick(s); };
  ImportarCsvSiga->OnClick = [this](QObject* s) { ImportarCsvSigaClick(s); };
  BtOrvantaOrganizer->OnClick = [this](QObject* s) { BtOrvantaClick(s); };
  BtLimpar->OnClick = [this](QObject* s) { LimparClick(s); };
  connect(EdKit, &QLineEdit::textEdited, this, kv::protegido([this](const QString& t) {
            if (t != t.toUpper()) EdKit->setText(t.toUpper());
          }));
  kv::Eventos(DbgQuery)->OnDblClick = [this](QObject* s) { DbgQueryDblClick(s); };
  kv::Eventos(DbgQuery)->OnEnter = [this](QObject* s) { DbgQueryEnter(s); };
  DbgQuery->OnTitleClick = [this](TColumn* c) { DbgQueryTitleClick(c); };
  DbgQuery->DefaultDrawing = false;
  DbgQuery->OnDrawColumnCell = [this](QObject* s, const QRect& r, int d, TColumn* c, TGridDrawState e) {
    DbgQueryDrawColumnCell(s, r, d, c, e);
  };
  GaImportar->SetForeColor(static_cast<TColor>(0x00643E1C));
  // The raw-material kit's filter: one criterion at a time.
  connect(FtKitPrimaCodigo, &QLineEdit::textEdited, this,
          kv::protegido([this](const QString&) { FtKitPrimaChange(FtKitPrimaCodigo); }));
  for (QLineEdit* e : {FtKitPrimaDescricao, FtKitPrimaGrupo, FtKitPrimaSubGrupo})
    connect(e, &QLineEdit::textChanged, this, kv::protegido([this, e](const QString&) { FtKitPrimaChange(e); }));
  // Entering the group, subgroup or description drops the list of its table below it.
  for (const auto& [campo, tabela] : {std::pair<QLineEdit*, const char*>{FtKitPrimaGrupo, "grupo"},
                                      {FtKitPrimaSubGrupo, "subgrupo"},
                                      {FtKitPrimaDescricao, "estoque"}})
    kv::Eventos(campo)->OnEnter = [campo, tabela](QObject*) {
      if (!campo->isVisible() || campo->isReadOnly()) return;
      const QPoint p = campo->mapToGlobal(QPoint(0, campo->height()));
      MostraComboF3(QLatin1String(tabela), u"rede"_s, u"descricao"_s, QString(), campo->width(), p.x(), p.y(),
                    campo->height() * 10, campo, false, nullptr, 0, nullptr, 0, QString(), nullptr, true);
    };
  arrastaPaineis({{PnClonar, PnClonar},
                  {Panel5, PnClonar},
                  {LbClonar, PnClonar},
                  {PnImportarCsv, PnImportarCsv},
                  {LbImportarCsv, PnImportarCsv}});
}

// ---- Detail buttons

void TTabelasAdmin::IncluirAuxClick(QObject*) {
  TDataSet* a = DbgQuery->DataSet();
  if (!a || !a->Active()) return;
  DbgQuery->setFocus();
  a->Append();
  DbgQuery->SetSelectedIndex(0);
}

void TTabelasAdmin::SalvarAuxClick(QObject*) {
  TDataSet* a = DbgQuery->DataSet();
  if (!a) return;
  const bool generico = !Tabela->TabGen.SQL.Text().isEmpty();
  TDataSet* principal = generico ? &Tabela->TabGen : DadosDaGrade();
  const QString recusa =
      RecusaSalvarDetalhe(generico, !principal || !principal->Active() || principal->IsEmpty());
  if (!recusa.isEmpty()) {
    if (editandoDetalhe(a)) a->Cancel();
    MostraMensagem(apelidoDetalhe() + recusa, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0, Grid1);
    return;
  }
  if (editandoDetalhe(a)) a->Post();
}

void TTabelasAdmin::AlterarAuxClick(QObject*) {
  TDataSet* a = DbgQuery->DataSet();
  if (!a || !a->Active() || a->IsEmpty()) return;
  a->Edit();
  DbgQuery->setFocus();
}

void TTabelasAdmin::ExcluirAuxClick(QObject*) {
  TDataSet* a = DbgQuery->DataSet();
  if (!a || !a->Active()) return;
  if (a->IsEmpty()) {
    MostraMensagem(apelidoDetalhe() + u", arquivo vazio !!!"_s, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
  } else if (!confirmaexclusao || MostraMensagem(apelidoDetalhe() + u", deseja excluir este registro ?"_s,
                                                 u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) == u"SIM") {
    a->Delete();
  }
  FocaCampo(DbgQuery, u"N"_s);
}

void TTabelasAdmin::CancelarAuxClick(QObject*) {
  TDataSet* a = DbgQuery->DataSet();
  if (editandoDetalhe(a)) a->Cancel();
}

// ---- The detail grid's events

void TTabelasAdmin::DbgQueryDblClick(QObject*) {
  int tecla = VK_F3;
  DbgQuery->setFocus();
  KeyDown(DbgQuery, tecla, 0);
}

void TTabelasAdmin::DbgQueryEnter(QObject*) {
  // Detail rows always belong to a stored main row.
  TDataSet* d = DadosDaGrade();
  if (editandoDetalhe(d)) {
    try {
      d->Post();
    } catch (const EAbort&) {
      Grid1->setFocus();
    }
  }
}

void TTabelasAdmin::DbgQueryTitleClick(TColumn* Column) {
  if (!Column || DbgQuery->DataSet() != &Tabela->AuxPrisec) return;
  ColunaOrdemAux = Column->Index();
  CampoOrdemAux = Column->FieldName();
  Tabela->OrdemDetalhe = CampoOrdemAux;
  // The accounts are read again in the new order: the one being typed is posted first.
  Tabela->GravaDetalhes();
  if (TZQuery* centro = Tabela->Dedicado(u"ccustop"_s); centro->Active()) Tabela->CarregaDetalhe(centro);
  coloreTitulosDetalhe();
}

void TTabelasAdmin::DbgQueryDrawColumnCell(QObject*, const QRect& Rect, int DataCol, TColumn* Column,
                                           TGridDrawState State) {
  TDataSet* d = DbgQuery->DataSet();
  if (!d || !Column) return;
  CelulaPintada c;
  c.Registro = DbgQuery->rowAt(Rect.center().y()) + 1;
  c.Focada = State == (gdSelected | gdFocused);
  const TField* campo = d->FindField(Column->FieldName());
  c.SoLeitura = campo && campo->ReadOnly();
  c.Campo = Column->FieldName();
  PintaCelula(Pintor::Basico, c);
  TCanvas* tela = DbgQuery->Canvas();
  if (c.Fundo >= 0) tela->Brush.Color = static_cast<TColor>(c.Fundo);
  if (c.Fonte >= 0) tela->Font.Color = static_cast<TColor>(c.Fonte);
  tela->FillRect(Rect);
  DbgQuery->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TTabelasAdmin::LimparClick(QObject*) {
  static const QStringList dentais = {u"anomalia"_s, u"periodonto"_s, u"outros"_s, u"procede"_s,
                                      u"motivo"_s,   u"periapic"_s,   u"orgaodt"_s};
  TDataSet* d = DadosDaGrade();
  if (d != &Tabela->TabGen || !d->Active() || d->IsEmpty() || !dentais.contains(tabelaMostrada())) return;
  if (!editandoDetalhe(d)) d->Edit();
  d->FieldByName(u"simbolo"_s)->Clear();
  d->Post();
}

// ---- Price tables

bool TTabelasAdmin::confereTabelaPreco() {
  TDataSet* t = &Tabela->TabGen;
  const RecusaTabelaPreco r = ConfereTabelaPreco(valorDetalhe(t, u"Empresa"_s), valorDetalhe(t, u"TabelaCodigo"_s));
  if (r.Mensagem.isEmpty()) return true;
  SelecionaColuna(r.Coluna);
  MostraMensagem(apelidoDetalhe() + r.Mensagem, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0, Grid1);
  return false;
}

void TTabelasAdmin::rodaLotePreco(const std::function<void()>& Lote) {
  {
    LoteDetalhe lote(PnProgresso, GaImportar);
    // The run is stored whole or not at all.
    lancaDetalhe(Lote);
    lote.concluido();
  }
  Tabela->CarregaDetalhe(&Tabela->TabGen);
}

void TTabelasAdmin::BtImportarAuxClick(QObject*) {
  // The table's include right, which the opener gave the button.
  if (!BtImportarAux->isEnabled() || !Tabela->TabGen.Active() || !confereTabelaPreco()) return;
  if (MostraMensagem(apelidoDetalhe() + u", deseja importar o cadastro de estoque para essa tabela ?"_s,
                     u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) == u"SIM") {
    // A company typed in the table's row is the one the import is for.
    gravaLinhaDaTabelaPreco(&Tabela->TabGen);
    const QString empresa = valorDetalhe(&Tabela->TabGen, u"Empresa"_s);
    const QString tabela = valorDetalhe(&Tabela->TabGen, u"TabelaCodigo"_s);
    const qint64 recno = recnoDaTabelaPreco(&Tabela->TabGen);
    rodaLotePreco([&] { ImportaProdutosTabelaPreco(empresa, tabela, &KvDb->Rede, recno); });
    // The first reads of the prices use the table's indexes.
    AtualizaEstatisticas(KvDb->Rede, {u"estoquepreco"_s});
  }
  FocaCampo(DbgQuery, u"N"_s);
}

void TTabelasAdmin::EdAjustePrecoExit(QObject*) {
  // The table's change right, which the opener gave the adjustment box.
  if (!PnAjustarPreco->isVisible() || !PnAjustarPreco->isEnabled() || !Tabela->TabGen.Active()) return;
  EdAjustePreco->setText(PercentualAjusteCorrigido(EdAjustePreco->text()));
  if (!confereTabelaPreco()) return;
  const NumeroDigitado lido = PercentualAjustePreco(EdAjustePreco->text());
  if (!lido.Valido) {
    MostraMensagem(TextoNumeroRecusado(apelidoDetalhe(), u"% de ajuste"_s, lido), u"Atenção"_s, u"OK"_s, 0, clRed, 0,
                   0);
    EdAjustePreco->setFocus();
    return;
  }
  const double percentual = lido.Valor;
  const bool soma = EdAjustePrecoSinal->text() == u"+";
  if (const QString recusa = RecusaAjustePercentual(percentual, soma); !recusa.isEmpty()) {
    MostraMensagem(apelidoDetalhe() + recusa, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
    EdAjustePreco->setFocus();
    return;
  }
  if (MostraMensagem(apelidoDetalhe() + u", deseja ajustar preço de venda em todos os produtos desta tabela ?"_s,
                     u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) == u"SIM") {
    if (const QString tabela = codigoGuardadoDaTabelaPreco(&Tabela->TabGen); !tabela.trimmed().isEmpty())
      rodaLotePreco(
          [&] { AjustaPrecoPercentual(tabela, percentual, soma, &KvDb->Rede, recnoDaTabelaPreco(&Tabela->TabGen)); });
  }
  FocaCampo(DbgQuery, u"N"_s);
}

void TTabelasAdmin::EdAjustePrecoSinalExit(QObject*) {
  EdAjustePrecoSinal->setText(SinalAjusteCorrigido(EdAjustePrecoSinal->text()));
  EdAjustePreco->setFocus();
}

void TTabelasAdmin::LbMargemLucroClick(QObject*) { CkMargemLucro->setChecked(!CkMargemLucro->isChecked()); }

void TTabelasAdmin::BtAjusteSigaClick(QObject*) {
  if (!PnAjustarPreco->isEnabled() || !Tabela->TabGen.Active()) return;
  EdAjustePreco->setText(PercentualAjusteCorrigido(EdAjustePreco->text()));
  if (!confereTabelaPreco()) return;
  if (CkMargemLucro->isChecked()) {
    if (MostraMensagem(apelidoDetalhe() +
                           u", deseja ajustar preço de venda em todos os produtos em função da margem de lucro x o "
                           u"preço de custo ?"_s,
                       u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) == u"SIM") {
      if (const QString tabela = codigoGuardadoDaTabelaPreco(&Tabela->TabGen); !tabela.trimmed().isEmpty())
        rodaLotePreco([&] { AjustaPrecoMargem(tabela, &KvDb->Rede, recnoDaTabelaPreco(&Tabela->TabGen)); });
    }
  } else if (MostraMensagem(apelidoDetalhe() +
                                u", deseja ajustar preço de venda em todos os produtos calculando o preço de custo x % "
                                u"de ajuste ?"_s,
                            u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) == u"SIM") {
    gravaLinhaDaTabelaPreco(&Tabela->TabGen);
    const TField* f = Tabela->TabGen.FindField(u"ajustepercentual"_s);
    const double ajuste = f ? f->AsFloat() : 0;
    if (ajuste <= 0) {
      SelecionaColuna(u"ajustepercentual"_s);
      MostraMensagem(apelidoDetalhe() + u", % de ajuste não pode ficar em branco !!!"_s, u"Responda-me"_s, u"ERRO"_s,
                     0, clRed, 0, 0, Grid1);
      return;
    }
    const QString tabela = valorDetalhe(&Tabela->TabGen, u"TabelaCodigo"_s);
    const qint64 recno = recnoDaTabelaPreco(&Tabela->TabGen);
    rodaLotePreco([&] { AjustaPrecoCusto(tabela, ajuste, &KvDb->Rede, recno); });
  }
  FocaCampo(DbgQuery, u"N"_s);
}

// ---- Cloning rows

void TTabelasAdmin::BtClonarClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  // The opener enables the button by the table's include right.
  if (!BtClonar->isEnabled() || d != &Tabela->TabGen || !d->Active()) return;
  if (d->IsEmpty()) {
    MostraMensagem(apelidoDetalhe() + u", nao existem itens nesta tabela para clonar !!!"_s, u"Informativo"_s, u"OK"_s,
                   0, clRed, 0, 0, Grid1);
    return;
  }
  const QString tabela = tabelaMostrada();
  if (tabela == u"perfilbancostr") {
    clonaPerfilBancoStr();
  } else if (tabela == u"kitprima") {
    EdClonarEmpresa->setText(valorDetalhe(d, u"empresa"_s));
    EdClonarCodigo->clear();
    EdClonarDescricao->clear();
    PgClonar->setCurrentWidget(PgKitPrima);
    centralizaPainel(PnClonar, EdClonarCodigo);
    PnClonar->raise();
  }
}

void TTabelasAdmin::BtClonePesquisaClick(QObject*) {
  // The active products of the kit's company that may take a kit.
  const QString condicao = u" where empresa="_s + EntreAspas(EdClonarEmpresa->text()) + u" and (tipoproduto="_s +
                           EntreAspas(u"Matéria Prima"_s) + u" or tipoproduto="_s + EntreAspas(u"Serviço"_s) +
                           u" or tipoproduto="_s + EntreAspas(u"Produto"_s) + u") and (ativo is null or ativo<>"_s +
                           EntreAspas(u"N"_s) + u')';
  const QString escolhido = AbreAjudaF3(u"estoque"_s, u"rede"_s, u"Codigo"_s, u"Descricao"_s, QString(),
                                        u"Relação de Produtos e Serviços"_s, 30, 70, 0, 600, nullptr, u"Codigo"_s,
                                        condicao, nullptr)
                                .trimmed();
  if (escolhido.isEmpty()) return;
  if (escolhido == valorDetalhe(&Tabela->TabGen, u"CodigoProduto"_s)) {
    MostraMensagem(apelidoDetalhe() + u", não é possivel clonar um produto para ele mesmo !!!"_s, u"Atenção"_s,
                   u"ERRO"_s, 0, clRed, 0, 0, EdClonarCodigo);
    return;
  }
  EdClonarCodigo->setText(escolhido);
  EdClonarDescricao->setText(LocalizaCampo(u"estoque"_s, &KvDb->Rede, u"codigo;empresa"_s,
                                           escolhido + u';' + EdClonarEmpresa->text(), u"descricao"_s));
}

void TTabelasAdmin::BtSigaClonarClick(QObject*) {
  TDataSet* t = &Tabela->TabGen;
  if (!BtClonar->isEnabled() || !t->Active() || tabelaMostrada() != u"kitprima") return;
  const QString descricao = valorDetalhe(t, u"DescricaoVirtual"_s);
  if (!Tabela->AuxGen.Active() || Tabela->AuxGen.IsEmpty()) {
    MostraMensagem(apelidoDetalhe() + u", não existem itens relacionado a [ "_s + descricao + u" ] para clonar !!!"_s,
                   u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
    SaidaFiltrarClick(this);
    DbgQuery->setFocus();
    return;
  }
  if (EdClonarCodigo->text().trimmed().isEmpty()) {
    MostraMensagem(apelidoDetalhe() + u", defina primeiro o produto destino !!!"_s, u"Atenção"_s, u"ERRO"_s, 0, clRed,
                   0, 0, EdClonarCodigo);
    return;
  }
  const QString recno = valorDetalhe(t, u"Recno"_s);
  const QString empresa = EdClonarEmpresa->text().isEmpty() ? u"Todas"_s : EdClonarEmpresa->text();
  if (MostraMensagem(apelidoDetalhe() + u", deseja clonar [ "_s + descricao + u" ] para [ "_s + empresa + u" ] ?"_s,
                     u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) == u"SIM") {
    PnClonar->setVisible(false);
    if (lancaDetalhe([&] {
          ClonaKitPrima(EdClonarEmpresa->text(), valorDetalhe(t, u"CodigoProduto"_s),
                        EdClonarCodigo->text().trimmed(), &KvDb->Rede);
        }))
      MostraMensagem(apelidoDetalhe() + u", clonagem para o produto realizada com sucesso!!!"_s, u"Atenção"_s,
                     u"ERRO"_s, 0, clGreen, 0, 0);
    t->Refresh();
  }
  if (!recno.isEmpty()) t->Locate(u"recno"_s, recno, loCaseInsensitive);
}

// ---- Organizer link and the CSV panel

void TTabelasAdmin::BtOrvantaClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d) return;
  if (!d->Active() || d->IsEmpty() || valorDetalhe(d, u"recno"_s).isEmpty()) {
    MostraMensagem(apelidoDetalhe() + u", é necessário gravar o registro com conteúdo para acessar o orvanta !!!"_s,
                   u"Informativo"_s, u"OK"_s, 0, clRed, 0, 0, Grid1);
    return;
  }
  const auto r = ReferenciaOrganizerDe(d->Name(), [d](const QString& c) { return valorDetalhe(d, c); });
  if (r) AbreAtividadeVinculada(r->Referencia, r->Texto);
}

void TTabelasAdmin::BtImportarClick(QObject*) {
  centralizaPainel(PnImportarCsv, EdKit);
  PnImportarCsv->raise();
}

void TTabelasAdmin::ImportarCsvSaidaClick(QObject*) {
  PnImportarCsv->setVisible(false);
  FocaCampo(Grid1, u"N"_s);
}

// No file format is defined for the kit import: the command changes nothing.
void TTabelasAdmin::ImportarCsvSigaClick(QObject*) {}

// ---- The raw-material kit's filter fields

void TTabelasAdmin::FtKitPrimaChange(QLineEdit* Campo) {
  const QStringList vazios =
      CamposEsvaziadosKitPrima(Campo->objectName(), true, !FtKitPrimaCodigo->text().isEmpty());
  for (const QString& nome : vazios)
    if (auto* e = PnFiltrar->findChild<QLineEdit*>(nome)) {
      const QSignalBlocker bloqueio(e);
      e->clear();
    }
}

void TTabelasAdmin::clonaPerfilBancoStr() {
  // The current row copied under the name "clone"; the grid moves to the copy.
  qint64 novo = 0;
  ClonaRegistro(&Tabela->TabGen, &KvDb->Rede, u"perfilbancostr"_s, u"nome"_s, u"clone"_s, QString(), QVariant(),
                u"1"_s, QString(), &novo);
  Tabela->TabGen.Refresh();
  if (novo > 0) Tabela->TabGen.Locate(u"recno"_s, QString::number(novo), loCaseInsensitive);
}
