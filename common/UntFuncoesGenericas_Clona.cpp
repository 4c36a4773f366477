#include "common/UntFuncoesGenericas_Clona.h"

#include <QRegularExpression>
#include <exception>

#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"

namespace {

// Key columns a plain copy leaves out: any column whose name is found inside
// this text (so "perfil" too).
const QString kChavesClonagem = QStringLiteral("recno,idc_perfil");

bool nomeDeTabelaClonavel(const QString& Tabela) {
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
  return nome.match(Tabela).hasMatch();
}

// Copies the source's value of the target column's name; a column the source
// lacks or cannot give is left as it is.
void copiaCampoClonado(TDataSet* Origem, TField* Destino) {
  try {
    TField* de = Origem->FindField(Destino->FieldName());
    if (!de) return;
    if (de->IsNull())
      Destino->Clear();
    else
      Destino->SetValue(de->Value());
  } catch (const std::exception&) {
  }
}

void aplicaSobreposicoes(TField* Destino, const QString& Campo1, const QVariant& Valor1, const QString& Campo2,
                         const QVariant& Valor2) {
  const QString nome = Destino->FieldName().toLower();
  try {
    if (!Campo1.isEmpty() && nome == Campo1.toLower()) Destino->SetValue(Valor1);
    if (!Campo2.isEmpty() && nome == Campo2.toLower()) Destino->SetValue(Valor2);
  } catch (const std::exception&) {
  }
}

// One row appended to the target from the source's current row.
qint64 acrescentaCopia(TZQuery& Destino, TDataSet* Origem, bool ComChaves, const QString& Campo1,
                       const QVariant& Valor1, const QString& Campo2, const QVariant& Valor2) {
  Destino.Append();
  for (TField* f : Destino.FieldList()) {
    if (ComChaves || !kChavesClonagem.contains(f->FieldName().toLower())) copiaCampoClonado(Origem, f);
    aplicaSobreposicoes(f, Campo1, Valor1, Campo2, Valor2);
  }
  Destino.Post();
  TField* chave = Destino.FindField(QStringLiteral("recno"));
  return chave ? chave->AsLargeInt() : 0;
}

// Runs one single-column update of the copy on the shared database, the value
// bound as a parameter.
void atualizaColunaClonada(TZConnection* Rede, const QString& Tabela, const QString& Coluna, TField* Origem,
                           TFieldType Tipo, qint64 Chave) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("update %1 set `%2`=:valor where recno=:chave").arg(Tabela, Coluna));
  TParam* valor = q.ParamByName(QStringLiteral("valor"));
  const QString texto = Origem->AsString();
  if (IsFloatType(Tipo)) {
    // A number column's number; a text column's text in the program's form.
    valor->SetAsFloat(IsNumericType(Origem->DataType()) ? Origem->AsFloat() : TextoParaDecimal(texto));
  } else if (Tipo == ftDate || Tipo == ftDateTime) {
    TDateTime quando = 0;
    const TFieldType tipoOrigem = Origem->DataType();
    if (tipoOrigem == ftDate || tipoOrigem == ftDateTime)
      quando = Origem->AsDateTime();
    else
      quando = Tipo == ftDate ? TextoParaData(texto) : TextoParaDataHora(texto);
    // A text that holds no date is stored as null.
    if (quando <= 1)
      valor->SetDataType(Tipo);
    else if (Tipo == ftDate)
      valor->SetAsDate(quando);
    else
      valor->SetAsDateTime(quando);
  } else if (IsBlobType(Tipo) && Tipo != ftMemo) {
    valor->SetAsBlob(Origem->AsBytes());
  } else {
    valor->SetAsString(texto);
  }
  q.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(Chave);
  ExecutaSql(q.expandedSQL(), Rede, true, true);
}

// A cloned customer gets a number of its own from the register's counter, the
// placeholder trade name and today's date.
void marcaClienteClonado(TZConnection* Rede, qint64 Chave) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral(
      "update cliente set id_cliente=:id,fantasia=:fantasia,clientedesde=curdate() where recno=:chave"));
  const qint64 id = ProximoCodigo(Rede, QStringLiteral("cliente"), QStringLiteral("id_cliente"));
  if (id > 0) q.ParamByName(QStringLiteral("id"))->SetAsLargeInt(id);
  else q.ParamByName(QStringLiteral("id"))->Clear();
  q.ParamByName(QStringLiteral("fantasia"))->SetAsString(QString::fromLatin1(kNomeClienteClonado));
  q.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(Chave);
  ExecutaSql(q.expandedSQL(), Rede, true, true);
}

}  // namespace

bool ClonaRegistro(TDataSet* Origem, TZConnection* Conexao, const QString& Tabela, const QString& Campo1,
                   const QVariant& Valor1, const QString& Campo2, const QVariant& Valor2, const QString& Escopo,
                   const QString& Modo, qint64* NovoRecno) {
  if (NovoRecno) *NovoRecno = 0;
  if (!Origem || !Origem->Active() || !nomeDeTabelaClonavel(Tabela)) return true;
  // The copy is inserted and filled on one connection, so that inside a posting
  // of the caller's it is one transaction.
  if (!Conexao) return true;
  TZConnection* rede = Conexao;

  TZQuery destino(Conexao);
  if (!AbreConsulta(&destino, Conexao, QStringLiteral("select * from ") + Tabela + QStringLiteral(" limit 0,1")))
    return true;
  const bool cliente = Tabela.compare(QStringLiteral("cliente"), Qt::CaseInsensitive) == 0;

  if (Escopo != QStringLiteral("1")) {
    const bool comChaves = Escopo == QStringLiteral("0");
    Origem->First();
    while (!Origem->Eof()) {
      acrescentaCopia(destino, Origem, comChaves, Campo1, Valor1, Campo2, Valor2);
      Origem->Next();
    }
    return true;
  }

  if (Modo != QStringLiteral("update")) {
    const qint64 chave = acrescentaCopia(destino, Origem, false, Campo1, Valor1, Campo2, Valor2);
    if (NovoRecno) *NovoRecno = chave;
    return true;
  }

  // A row of its own first, then filled column by column.
  destino.Append();
  if (cliente) {
    if (TField* f = destino.FindField(QStringLiteral("fantasia"))) f->SetValue(Valor1);
  }
  destino.Post();
  // The key of the row just inserted (never the table's highest, which another
  // workstation may have taken meanwhile).
  TField* campoChave = destino.FindField(QStringLiteral("recno"));
  const qint64 chave = campoChave ? campoChave->AsLargeInt() : 0;
  if (NovoRecno) *NovoRecno = chave;
  if (chave <= 0 || !rede) return true;

  bool marcado = false;
  for (const TFieldDef& def : destino.FieldDefs()) {
    const QString nome = def.Name.toLower();
    if (cliente && QStringLiteral("id_cliente,clientedesde").contains(nome)) {
      if (!marcado) marcaClienteClonado(rede, chave);
      marcado = true;
      continue;
    }
    // The copy keeps its placeholder trade name: two customers never share one.
    if (cliente && nome == QStringLiteral("fantasia")) continue;
    if (nome == QStringLiteral("recno") || nome == QStringLiteral("logomarca")) continue;
    TField* de = nullptr;
    try {
      de = Origem->FindField(def.Name);
    } catch (const std::exception&) {
    }
    if (!de || de->IsNull() || de->AsString().isEmpty()) continue;
    atualizaColunaClonada(rede, Tabela, def.Name, de, def.DataType, chave);
  }
  return true;
}
