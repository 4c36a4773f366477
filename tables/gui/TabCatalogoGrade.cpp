#include "tables/gui/TabCatalogoGrade.h"

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvGrade.h"
#include "tables/TabDb.h"

namespace {

// The grid's columns in the order given, one per visible field.
void colunasNaOrdem(TDBGrid* Grade, TDataSet* Dados, const QStringList& Ordem) {
  TDBGridColumns& colunas = Grade->Columns();
  colunas.SetState(csCustomized);
  colunas.Clear();
  for (const QString& nome : Ordem) {
    TField* f = Dados->FindField(nome);
    if (!f || !f->Visible()) continue;
    TColumn* c = colunas.Add();
    // The title before the field: naming the field lays out the widths, and a
    // column is as wide as its title.
    c->Title.Caption = f->DisplayLabel();
    c->SetFieldName(f->FieldName());
  }
}

// Builds the entry's fields on one dataset: closed, built, opened again.
void criaCampos(TDataSet* Dados, const EntradaCatalogo& Entrada, bool Detalhe) {
  const bool aberto = Dados->Active();
  Dados->Close();
  CriaCamposCatalogo(Dados, Entrada, Detalhe);
  if (aberto) Dados->Open();
}

}  // namespace

QString AplicaCatalogoGrade(TDBGrid* Grade, TTabela* Modulo, const QString& Tabela, QString& CamposCriados,
                            const ContextoCatalogo& Contexto, TDBGrid* GradeDetalhe) {
  TDataSet* dados = Grade->DataSet();
  std::optional<EntradaCatalogo> entrada = EntradaDoCatalogo(Tabela, Contexto);
  // A key without an entry on a SPED register kept two to a table: its columns
  // by position.
  if (!entrada && dados && Modulo && dados == &Modulo->TabGen) {
    const QString sql = Modulo->TabGen.SQL.Text();
    entrada = LayoutSpedIpi(sql, dados->FieldNames());
    if (!entrada) entrada = LayoutSped1200(sql, dados->FieldNames());
  }
  if (!dados || !entrada) {
    Grade->Columns().SetState(csDefault);
    return QString();
  }
  if (!entrada->Campos.empty() && CamposCriados.isEmpty() && Modulo) {
    CamposCriados = QStringLiteral("S");
    // The detail first: the main dataset's scroll re-reads it once it is open again.
    criaCampos(&Modulo->AuxGen, *entrada, true);
    criaCampos(dados, *entrada, false);
  }
  colunasNaOrdem(Grade, dados, AplicaCamposCatalogo(dados, Modulo, *entrada, false));
  if (Modulo && Modulo->AuxGen.Active()) {
    const QStringList ordem = AplicaCamposCatalogo(&Modulo->AuxGen, Modulo, *entrada, true);
    if (GradeDetalhe && GradeDetalhe->DataSet() == &Modulo->AuxGen)
      colunasNaOrdem(GradeDetalhe, &Modulo->AuxGen, ordem);
  }
  return entrada->Pintor;
}

void AplicaListasGrade(TDBGrid* Grade, ContextoListas Contexto) {
  TDataSet* dados = Grade->DataSet();
  if (!dados) return;
  const auto* consulta = dynamic_cast<const TZQuery*>(dados);
  const QString tabela = consulta ? NomeTabelaSql(consulta->SQL.Text()) : QString();
  if (const TField* f = dados->FindField(QStringLiteral("layoutboleto"))) Contexto.LayoutBoletoVisivel = f->Visible();
  for (const ListaColuna& l : ListasDaGrade(dados->Name(), tabela, Contexto)) {
    int i = -1;
    try {
      i = IndiceColunaGrade(Grade, l.Coluna);
    } catch (const EKvErro&) {
      GravaLog(QStringLiteral("Listas de colunas"),
               QStringLiteral("A grade de %1 não tem a coluna %2; lista ignorada").arg(tabela, l.Coluna));
      continue;
    }
    Grade->Columns()[i]->PickList = l.Itens;
  }
}

void AplicaLayoutAbertura(TDBGrid* Grade, TTabela* Modulo) {
  TDataSet* dados = Grade->DataSet();
  if (!dados || !Modulo || dados != &Modulo->TabGen || !dados->Active()) return;
  const std::optional<EntradaCatalogo> e = LayoutSped1200(Modulo->TabGen.SQL.Text(), dados->FieldNames());
  if (e) colunasNaOrdem(Grade, dados, AplicaCamposCatalogo(dados, Modulo, *e, false));
  else Grade->Columns().SetState(csDefault);
}
