// Lookups and statement builders: single values, keys, sums and column lists
// composed from table, field and key names, the insert and the audited update of
// a dataset's record, and the probes for tables, rows and columns.
#include <QByteArray>
#include <QStringList>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/ConflitoAlteracao.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvBancoQuery.h"

using kv::sql::crlf;

// LocalizaCampo leaves its result row here and LocalizaCampoExtra leaves its own in the array
// below, so a lookup through one does not disturb the values of the other. Index 0 stays empty:
// for Campos "codigo,nome", codigo is in [1] and nome in [2]. The next call of the same routine
// wipes the array, so callers must take what they need before it.
std::array<QString, 16> ResultadoLocaliza;
std::array<QString, 16> ResultadoLocalizaExtra;

namespace {

// Asked again at each call. While it is true, several routines below set aside the connection they
// were asked for and use Rede; while it is false, the connection named or passed is honoured.
bool modoNuvem() { return !ChaveHalvani.isEmpty(); }

// Text of a blob for the statement: a hex literal, '' when empty.
QString literalBinario(const QByteArray& dados) {
  if (dados.isEmpty()) return QStringLiteral("''");
  // Two hex digits for each byte keep quotes, backslashes and zero bytes out of the statement's
  // text: the bytes 01 FF become X'01ff'.
  return QStringLiteral("X'") + QString::fromLatin1(dados.toHex()) + u'\'';
}

// One test decides both the hex literal in the statements and the byte comparison in
// RegistraAlteracao, so a column is compared the same way as it is written.
bool binario(const TField* f) { return IsBinaryType(f->DataType()) || f->DataType() == ftGraphic; }

// A number for the statement, between quotes. Integers keep every digit (a 64-bit
// key or counter does not fit a double); other numbers go through NumeroSql. A
// null number is written as 0.
QString literalNumero(const TField* f) {
  if (f->IsNull()) return EntreAspas(QStringLiteral("0"));
  const TFieldType t = f->DataType();
  // A double is exact only up to 2^53, so 9007199254740993 would come back as ...992. Booleans are
  // kept out of this branch and go through the float path.
  if (IsIntegerType(t) && t != ftBoolean) return EntreAspas(QString::number(f->AsLargeInt()));
  return EntreAspas(NumeroSql(f->AsFloat()));
}

// Builds one select limited to a single row, runs it and copies the columns into resultado. The
// return value is the first column, the same text as resultado[1]; a failed select and a missing
// row both come back as empty text, so callers cannot tell them apart.
QString localiza(std::array<QString, 16>& resultado, const QString& Tabela, TZConnection* Conexao,
                 const QString& CampoChave, const QString& ValorChave, const QString& Campos, const QString& Condicao) {
  const QString tabela = Tabela.toLower();
  // Cleared before the select runs, so a lookup that fails or finds nothing never leaves the
  // previous row's values behind.
  resultado.fill(QString());
  QStringList nomes;
  for (const QString& n : Campos.split(u',')) {
    // At most 11 names are copied out, filling indexes 1 to 11; further columns are still selected
    // but not returned. The split is on each comma, so an entry must be a plain column name and
    // not an expression with a comma in it.
    if (nomes.size() == 11) break;
    nomes << n.trimmed();
  }
  QString condicao = Condicao;
  // Condicao comes without its leading keyword: it opens the where clause when there is no key and
  // continues the key's clause otherwise.
  if (!condicao.trimmed().isEmpty())
    condicao = (CampoChave.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + condicao;
  const QString inicio = QStringLiteral("select ") + Campos + QStringLiteral(" from ") + tabela;
  const QString fim = u' ' + condicao + QStringLiteral(" limit 0,1");
  QString sql;
  if (CampoChave.isEmpty()) {
    // The order of these cases matters: a % in the value is tested before the ";" in the key, so
    // such a value is matched with like against CampoChave as it stands.
    sql = inicio + fim;
  } else if (ValorChave.contains(u'%')) {
    sql = inicio + QStringLiteral(" where ") + CampoChave + QStringLiteral(" like ") + EntreAspas(ValorChave) + fim;
  } else if (!CampoChave.contains(u';')) {
    sql = inicio + QStringLiteral(" where ") + CampoChave + u'=' + EntreAspas(ValorChave) + fim;
  } else {
    // A two-column key "a;b" is paired with "x;y". With "x;y" the filter is a='x' and b='y'; with
    // "x;" or just "x" it is a='x' and (b='' or b is null), so a half left blank matches only rows
    // where that column is blank too. The second name is cut to 40 characters and the second value
    // to 100.
    const int pc = CampoChave.indexOf(u';'), pv = ValorChave.indexOf(u';');
    const QString a = CampoChave.left(pc), b = CampoChave.mid(pc + 1).left(40);
    const QString va = pv < 0 ? ValorChave : ValorChave.left(pv);
    const QString vb = pv < 0 ? QString() : ValorChave.mid(pv + 1).left(100);
    const bool temA = !va.trimmed().isEmpty(), temB = !vb.trimmed().isEmpty();
    QString onde;
    if (temA && temB)
      onde =
          QStringLiteral(" where ") + a + u'=' + EntreAspas(va) + QStringLiteral(" and ") + b + u'=' + EntreAspas(vb);
    else if (temA)
      onde = QStringLiteral(" where ") + a + u'=' + EntreAspas(va) + QStringLiteral(" and (") + b + u'=' +
             EntreAspas(QString()) + QStringLiteral(" or ") + b + QStringLiteral(" is null) ");
    else
      onde = QStringLiteral(" where ") + b + u'=' + EntreAspas(vb) + QStringLiteral(" and (") + a + u'=' +
             EntreAspas(QString()) + QStringLiteral(" or ") + a + QStringLiteral(" is null) ");
    sql = inicio + onde + fim;
  }
  TZQuery q;
  if (!AbreConsulta(&q, Conexao, sql, false, true)) return QString();
  // Without a row every value reads as empty text. Naming a field the statement
  // did not select is the caller's mistake and raises.
  const QString valor = TiraEspacos(q.FieldByName(nomes.value(0))->AsString());
  resultado[1] = valor;
  // Stops at the first empty name, so a trailing comma in Campos ends the copy without asking for
  // a nameless field.
  for (int i = 1; i < nomes.size() && !nomes[i].isEmpty(); ++i)
    resultado[i + 1] = TiraEspacos(q.FieldByName(nomes[i])->AsString());
  return valor;
}

}  // namespace

QString LocalizaCampo(const QString& Tabela, TZConnection* Conexao, const QString& CampoChave,
                      const QString& ValorChave, const QString& Campos, const QString& Condicao, bool) {
  return localiza(ResultadoLocaliza, Tabela, Conexao, CampoChave, ValorChave, Campos, Condicao);
}

QString LocalizaCampoExtra(const QString& Tabela, TZConnection* Conexao, const QString& CampoChave,
                           const QString& ValorChave, const QString& Campos, const QString& Condicao, bool) {
  return localiza(ResultadoLocalizaExtra, Tabela, Conexao, CampoChave, ValorChave, Campos, Condicao);
}

// Always gives exactly three entries, which is why AbreTabelaSql can index them unchecked: "a;b|c"
// gives a, b and c, while "a" gives a and two empty ones. A "|" counts only after the first ";".
QStringList SeparaChavesTabelaSql(const QString& Texto) {
  QStringList r;
  const qsizetype pv = Texto.indexOf(u';');
  r << (pv < 0 ? Texto : Texto.left(pv));
  const QString resto = pv < 0 ? QString() : Texto.mid(pv + 1);
  const qsizetype pb = resto.indexOf(u'|');
  r << (pb < 0 ? resto : resto.left(pb)).trimmed() << (pb < 0 ? QString() : resto.mid(pb + 1)).trimmed();
  return r;
}

// Opens Consulta on the rows matching up to three key pairs plus Condicao. False means either that
// the select failed or that it found no row; in the second case Consulta stays open and empty.
bool AbreTabelaSql(TZQuery* Consulta, TZConnection* Conexao, const QString& Tabela, const QString& CamposChave,
                   const QString& ValoresChave, const QString& Campos, const QString& Condicao, const QString& Ordem,
                   bool) {
  const QString tabela = Tabela.toLower();
  QString ordem = Ordem;
  // Ordem may be just the columns: "nome" becomes "order by nome", while a text already holding
  // "order" in lower case passes unchanged.
  if (!ordem.isEmpty() && !ordem.contains(QLatin1String("order"))) ordem = QStringLiteral("order by ") + ordem;
  const QString campos = Campos.isEmpty() ? QStringLiteral("*") : Campos;
  // "a;b|c" and "x;y|z": up to three pairs.
  const QStringList nomes = SeparaChavesTabelaSql(CamposChave), valores = SeparaChavesTabelaSql(ValoresChave);
  QStringList pares;
  // The position ties a name to its value, so a pair is dropped only when its name is empty. A
  // name with an empty value stays and compares the column with empty text.
  for (int i = 0; i < 3; ++i)
    if (!nomes[i].trimmed().isEmpty()) pares << nomes[i] + u'=' + EntreAspas(valores[i]);
  QString condicao = Condicao;
  // Condicao may come with or without "where". It is joined to the key pairs by "and" with no
  // parentheses added, so a Condicao that uses "or" must bring its own.
  if (!condicao.trimmed().isEmpty() && !condicao.contains(QLatin1String("where"), Qt::CaseInsensitive))
    condicao = QStringLiteral(" where ") + condicao;
  const QString inicio = QStringLiteral("select ") + campos + QStringLiteral(" from ") + tabela;
  QString sql;
  if (pares.isEmpty()) sql = inicio + u' ' + condicao + u' ' + ordem;
  else if (!condicao.trimmed().isEmpty())
    sql = inicio + u' ' + condicao + QStringLiteral(" and ") + pares.join(QStringLiteral(" and ")) + u' ' + ordem;
  else sql = inicio + QStringLiteral(" where ") + pares.join(QStringLiteral(" and ")) + u' ' + ordem;
  return AbreConsulta(Consulta, Conexao, sql, false, true) && !Consulta->IsEmpty();
}

// Builds an insert from the dataset's current record and runs it, giving the new row's recno as
// text, or "0" when the insert failed. With no Tabela the dataset's own name is taken as the
// table, so it must then match one.
QString MontaInsertSql(TZQuery* Consulta, const QString& Tabela, TZConnection* Conexao) {
  const QString tabela = Tabela.isEmpty() ? Consulta->Name().toLower() : Tabela;
  TZConnection* c = Conexao ? Conexao : Consulta->Connection();
  QStringList nomes, valores;
  for (const TFieldDef& def : Consulta->FieldDefs()) {
    const QString nome = def.Name.toLower();
    TField* f = Consulta->FindField(nome);
    // recno is not sent, since the new row's key is read back afterwards; calculated fields and
    // definitions without a field object have no value to store.
    if (nome == QLatin1String("recno") || !f || f->Calculated()) continue;
    const TFieldType t = f->DataType();
    QString valor;
    // The binary test comes first, and only binary columns are written as null here; a null number
    // becomes 0 and a null text an empty text.
    if (binario(f)) valor = f->IsNull() ? QStringLiteral("null") : literalBinario(f->AsBytes());
    else if (IsNumericType(t)) valor = literalNumero(f);
    else if (t == ftDate) valor = DataSql(f->AsString());
    else if (t == ftTime) valor = HoraSql(f->AsString());
    else if (t == ftDateTime || t == ftTimeStamp) valor = DataHoraSql(f->AsString());
    else valor = EntreAspas(f->AsString());
    nomes << nome;
    valores << valor;
  }
  const QString sql = QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + nomes.join(u',') +
                      QStringLiteral(") VALUES (") + valores.join(u',') + u')';
  // The key is read on the connection the insert ran on.
  TZConnection* usada = (!c || modoNuvem()) ? &kv::sql::modulo().Rede : c;
  if (!ExecutaSqlSemReplicacao(sql, usada, true, true)) return QStringLiteral("0");
  return UltimoRecnoMySql(usada);
}

// Builds the refusal used when the row is gone, both when it is missing at the first read and when
// the update reaches nothing. Recno and Tabela go into the message, which can reach the log or the
// exception's text.
AlteracaoRegistro AlteracaoRegistro::excluida(const QString& Tabela, const QString& Recno) {
  return AlteracaoRegistro(Situacao::Excluida, QStringLiteral("o registro ") + Recno + QStringLiteral(" de ") +
                                                   Tabela + QStringLiteral(" foi excluído por outra estação: ") +
                                                   QStringLiteral("nada foi gravado"));
}

// Turns a refusal into an exception carrying its reason and does nothing when the result counts as
// saved. Inside a posting this is what makes the whole scope roll back.
void AlteracaoRegistro::Exige() const {
  if (!Gravou()) throw EDatabaseError(motivo_);
}

namespace {

// Runs the update once on c (inside the posting when one runs there) and tells
// how many rows it reached; a refusal comes back in *Erro (a posting's raises).
qint64 atualizaAlteracao(TZConnection* c, const QString& sql, bool Lancamento, QString* Erro) {
  // Lets the test hook fail this update as the server would; it is asked only inside a posting, as
  // the hook covers the statements of a scope.
  if (Lancamento) kv::sql::falhaInjetada(sql);
  TZQuery q(c);
  // The statement carries the values as literal text, so a colon in one, as in 10:30, must not be
  // read as a placeholder.
  q.SetParamCheck(false);
  q.SQL.Add(sql);
  // In a posting the exception must leave with its code intact, because the scope decides by it
  // whether to run again. Outside one it becomes text and -1, which stays distinct from 0, a
  // statement that ran but changed no row.
  if (Lancamento) {
    q.ExecSQL();
    return q.RowsAffected();
  }
  try {
    q.ExecSQL();
    return q.RowsAffected();
  } catch (const EDatabaseError& e) {
    *Erro = e.Message();
    return -1;
  }
}

// Whether the select finds a row (on the posting's link when one runs there).
bool existeLinha(TZConnection* c, const QString& sql) {
  TZQuery q(c);
  q.SetParamCheck(false);
  q.SQL.Add(sql);
  q.Open();
  return !q.IsEmpty();
}

// A failure outside a posting is logged with the statement; in one, it is raised.
AlteracaoRegistro falhaAlteracao(const AlteracaoRegistro& r, const QString& sql, bool Lancamento) {
  // Logged before raising, since Exige does not return on a refusal. Callers pass only refusals
  // here, so inside a posting the return below is not reached.
  kv::sql::registraFalha(QStringLiteral("Alteração não gravada"), sql, r.Motivo());
  if (Lancamento) r.Exige();
  return r;
}

}  // namespace

// Saves the edited record by comparing three versions of each column: the value first read
// (OldValue), the value now in the dataset and the value stored now, read afresh. Only columns the
// user changed go into the update; the change is then logged and clashes with other workstations
// are told. It works on the dataset's own connection. Outside a posting a failure comes back in
// the result; inside one it is raised.
AlteracaoRegistro RegistraAlteracao(const QString& Apelido, TZQuery* Consulta, const QString& Tabela,
                                    const QString& Recno, TZConnection*) {
  const QString tabela = Tabela.toLower();
  // The change report the log row carries.
  QStringList memo;
  TZConnection* c = Consulta->Connection();
  const bool lancamento = kv::sql::emLancamento(c);
  kv::sql::conecta(c, QStringLiteral("indefinido"));
  const QString onde = QStringLiteral(" where recno=") + EntreAspas(Recno);
  // Inside a transaction a plain read gives the snapshot taken at its first
  // read: a row another workstation changed or deleted since would be compared
  // as it was, its changes not told and its deletion written as saved. The row
  // is read locked, as it stands, and stays locked for the write.
  const QString trava = lancamento || c->InTransaction() ? QStringLiteral(" for update") : QString();
  const QString leitura = QStringLiteral("select * from ") + tabela + onde + trava;
  TZQuery gravado;
  if (!AbreConsulta(&gravado, c, leitura))
    return falhaAlteracao(AlteracaoRegistro::recusada(QStringLiteral("não foi possível ler o registro ") + Recno +
                                                      QStringLiteral(" de ") + tabela +
                                                      QStringLiteral(": nada foi gravado")),
                          leitura, lancamento);
  // The row another workstation deleted meanwhile is not written back as saved.
  if (gravado.IsEmpty()) return falhaAlteracao(AlteracaoRegistro::excluida(tabela, Recno), leitura, lancamento);
  QStringList atribuicoes;
  // Gathered while comparing but told only after the write went through, so a refused change
  // reports no conflict.
  ConflitosColunas conflitos;
  for (int i = 0; i < gravado.FieldCount(); ++i) {
    TField* antes = gravado.Fields(i);
    TField* agora = Consulta->FindField(antes->FieldName());
    // The stored row's columns lead the loop: one the dataset did not select is left alone, and a
    // dataset field with no such column is never written.
    if (!agora) continue;
    const QString nome = antes->FieldName();
    try {
      // Only what the record changed since it was read is written: a column it
      // did not touch keeps what is stored, which another workstation may have
      // written meanwhile (a counter drawn, a balance moved by a sale).
      if (agora->Value() == agora->OldValue()) continue;
      // Either side being binary is enough, as the dataset may give the column another type than
      // the fresh read does.
      const bool bin = binario(antes) || binario(agora);
      // The stored value already equals the new one, so there is nothing to write, even if another
      // workstation put it there. For bytes, null and empty differ; for other types only the text
      // is compared, so null and empty text count as equal and a change between them is not
      // written.
      if (bin ? antes->AsBytes() == agora->AsBytes() && antes->IsNull() == agora->IsNull()
              : antes->AsString() == agora->AsString())
        continue;
      // Changed here and, since the read, by another workstation too: what this
      // user typed is written, and he is told.
      const QVariant outro = antes->IsNull() ? QVariant() : antes->Value();
      // Example: read as 10, changed here to 12, stored meanwhile as 11. The update writes 12 and
      // the conflict carries 10, 11 and 12. Had the store still held 10, there would be no
      // conflict. The last flag marks binary and secret columns.
      if (!MesmoValorColuna(outro, agora->OldValue()))
        conflitos.append({nome, agora->OldValue(), outro, agora->IsNull() ? QVariant() : agora->Value(),
                          bin || CampoSigiloso(nome)});
      const QString atual = agora->AsString();
      // The literal's form follows the stored column's type, not the dataset's, because the
      // statement must suit the table.
      const TFieldType t = antes->DataType();
      if (bin)
        atribuicoes << nome + u'=' + (agora->IsNull() ? QStringLiteral("null") : literalBinario(agora->AsBytes()));
      else if (t == ftDate) atribuicoes << nome + u'=' + DataSql(atual);
      else if (t == ftDateTime || t == ftTimeStamp) atribuicoes << nome + u'=' + DataHoraSql(atual);
      else if (IsNumericType(t)) atribuicoes << nome + u'=' + literalNumero(agora);
      else atribuicoes << nome + u'=' + EntreAspas(atual);
      // Secrets and pictures are reported without their values.
      if (bin || CampoSigiloso(nome)) memo << QStringLiteral("Campo [") + nome + QStringLiteral("] alterado");
      else
        memo << QStringLiteral("Campo [") + nome + QStringLiteral("] (") + antes->AsString() +
                    QStringLiteral(") ==> ") + QStringLiteral(" (") + atual + u')';
    } catch (const std::exception& e) {
      // A value that cannot be read for the statement is not left out unsaid.
      memo.clear();
      return falhaAlteracao(AlteracaoRegistro::recusada(QStringLiteral("o campo [") + nome +
                                                        QStringLiteral("] não pôde ser gravado: ") +
                                                        QString::fromUtf8(e.what())),
                            leitura, lancamento);
    }
  }
  // Nothing differs from what is stored, so neither an update nor a log entry is made. It also
  // keeps an empty "set" list from reaching the server.
  if (atribuicoes.isEmpty()) return AlteracaoRegistro::semMudanca();
  const QString sql = QStringLiteral("update ") + tabela + QStringLiteral(" set ") + atribuicoes.join(u',') + onde;
  QString erro;
  const qint64 linhas = atualizaAlteracao(c, sql, lancamento, &erro);
  if (linhas < 0) {
    memo.clear();
    return falhaAlteracao(AlteracaoRegistro::recusada(erro), sql, lancamento);
  }
  // No row reached: gone between the read and the write, or written with the
  // values it held (a number the comparison saw in another form).
  if (linhas == 0 && !existeLinha(c, QStringLiteral("select recno from ") + tabela + onde + trava)) {
    memo.clear();
    return falhaAlteracao(AlteracaoRegistro::excluida(tabela, Recno), sql, lancamento);
  }
  // From here on the write has been accepted. The line naming the record follows the lines of its
  // fields in the log text.
  memo << QStringLiteral("Alteração ") + PrimeiraMaiuscula(tabela) + QStringLiteral(" (Registro=") + Recno + u')';
  GravaLog(QStringLiteral("Alteração Arquivo"), memo.join(crlf()), UsuarioDoLog(Apelido));
  AvisaConflitosAlteracao(nullptr, Apelido, PrimeiraMaiuscula(tabela) + QStringLiteral(" (Registro=") + Recno + u')',
                          conflitos);
  return AlteracaoRegistro::gravada();
}

namespace {

// Connections by name, as each routine knows them.
TZConnection* conexaoListaCampos(const QString& nome) {
  TKvDb& db = kv::sql::modulo();
  const QString n = nome.toLower();
  if (n == QLatin1String("tmp")) return EscolheConexao(&db.Tmp, &db.Rede);
  if (n == QLatin1String("local")) return EscolheConexao(&db.Local, &db.Rede);
  return &db.Rede;
}

TZConnection* conexaoCamposComuns(const QString& nome) {
  TKvDb& db = kv::sql::modulo();
  const QString n = nome.toLower();
  if (n == QLatin1String("tmp")) return EscolheConexao(&db.Tmp, &db.Rede);
  if (n == QLatin1String("local")) return &db.Local;
  if (n == QLatin1String("captura")) return &db.ArqCaptura;
  return &db.Rede;
}

}  // namespace

// Reads the column names from a select of at most one row; the row itself is not used. A failed
// open is not caught here and reaches the caller.
QString ListaCamposTabela(const QString& Tabela, const QString& Conexao, bool IncluiRecno, bool RecnoNulo) {
  TZConnection* c = conexaoListaCampos(Conexao);
  kv::sql::conecta(c, QStringLiteral("indefinido"));
  TZQuery q(c);
  q.SetParamCheck(false);
  q.SQL.Add((QStringLiteral("select * from ") + Tabela + QStringLiteral(" limit 0,1")).toLower());
  q.Open();
  QStringList r;
  for (int i = 0; i < q.FieldCount(); ++i) {
    const QString nome = q.Fields(i)->FieldName();
    if (nome.toUpper() == QLatin1String("RECNO") && !IncluiRecno) {
      // Keeps recno's place in the list, so it still lines up with a column list that includes it:
      // a table recno, codigo, nome gives "null, codigo , nome ". RecnoNulo has no effect when
      // IncluiRecno is true.
      if (RecnoNulo) r << QStringLiteral("null");
      continue;
    }
    r << u' ' + nome.toLower() + u' ';
  }
  return r.join(u',');
}

// Works on the fields the dataset already has and sends no statement. Prefixo is put before each
// name as it is, so an alias must bring its dot: "a." gives "a.codigo,a.nome". Names keep their
// case.
QString ListaCamposQuery(TDataSet* Consulta, bool IncluiRecno, const QString& Prefixo) {
  QStringList r;
  for (int i = 0; i < Consulta->FieldCount(); ++i) {
    const QString nome = Consulta->Fields(i)->FieldName();
    if (nome.toUpper() == QLatin1String("RECNO") && !IncluiRecno) continue;
    r << Prefixo + nome;
  }
  return r.join(u',');
}

// Lists the columns of Origem that Destino has too, in the order of Origem and without recno, for
// example " codigo , nome ". An origin that cannot be read gives an empty text, as does a pair
// with no column in common.
QString CamposComuns(const QString& Destino, const QString& Origem, const QString& ConexaoDestino,
                     const QString& ConexaoOrigem) {
  TZConnection* destino = conexaoCamposComuns(ConexaoDestino);
  TZQuery q;
  if (!AbreConsulta(&q, conexaoCamposComuns(ConexaoOrigem),
                    QStringLiteral("select * from ") + Origem + QStringLiteral(" limit 0,1")))
    return QString();
  QString r;
  for (int i = 0; i < q.FieldCount(); ++i) {
    const QString nome = q.Fields(i)->FieldName().toLower();
    // Each column costs one select on the destination. VerificaTabela answers a missing column
    // with a quiet false, which makes it usable as a filter here.
    if (nome == QLatin1String("recno") || !VerificaTabela(destino, Destino, nome)) continue;
    r += (r.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) + nome + u' ';
  }
  return r;
}

namespace {
// A whole-number column's value; a text column's text when it is a whole number,
// else 0.
qint64 inteiroDoCampo(const TField& f) {
  if (IsIntegerType(f.DataType()) && f.DataType() != ftBoolean) return f.AsLargeInt();
  if (IsNumericType(f.DataType()) && f.DataType() != ftBoolean) {
    const double v = f.AsFloat();  // a fraction is no whole number
    // The limit stays just under 2^63, about 9.223e18, so the cast cannot overflow. 12.0 gives 12,
    // while 12.5 gives 0.
    return v == std::trunc(v) && std::fabs(v) < 9.2e18 ? qint64(v) : 0;
  }
  return InteiroDoTexto(f.AsString()).value_or(0);
}
}  // namespace

// Works in two ways. With Tabela it reads the highest value of Campo, and 0 stands for a failed
// select, an empty table or a value that is no whole number. Without Tabela it ignores Campo and
// gives the position of the last row of Consulta, which is its row count and not a stored code.
qint64 UltimoCodigo(TZQuery* Consulta, const QString& Tabela, const QString& Campo, TZConnection* Conexao) {
  if (!Tabela.isEmpty()) {
    TZQuery q;
    if (!AbreConsulta(&q, Conexao ? Conexao : &kv::sql::modulo().Rede,
                      QStringLiteral("select ") + Campo + QStringLiteral(" from ") + Tabela +
                          QStringLiteral(" order by ") + Campo + QStringLiteral(" desc limit 0,1")) ||
        q.IsEmpty())
      return 0;
    return inteiroDoCampo(*q.Fields(0));
  }
  const bool abriu = !Consulta->Active();
  if (abriu) {
    // The lower-cased text stays in the dataset after the call, literals included.
    Consulta->SQL.SetText(Consulta->SQL.Text().toLower());
    Consulta->Open();
  }
  qint64 r = 0;
  if (!Consulta->IsEmpty()) {
    Consulta->Last();
    r = Consulta->RecNo();
  }
  // A dataset opened here is closed again; one that was already open is left on its first row, not
  // on the row the caller had.
  if (abriu) Consulta->Close();
  else Consulta->First();
  return r;
}

// Gives the highest value of Campo, or of recno when Campo is empty, among the rows Condicao
// allows; 0 when there is none or the select fails. Condicao goes in as it is and must bring its
// own "where", unlike in SomaCampo.
qint64 UltimoRecno(const QString& Tabela, const QString& Conexao, const QString& Campo, const QString& Condicao) {
  TKvDb& db = kv::sql::modulo();
  const QString n = Conexao.toLower();
  TZConnection* c = &db.Rede;
  if (n == QLatin1String("tmp")) c = EscolheConexao(&db.Tmp, &db.Rede);
  else if (n == QLatin1String("local")) c = EscolheConexao(&db.Local, &db.Rede);
  else if (n == QLatin1String("google") && modoNuvem()) c = &db.Google;
  const QString campo = Campo.isEmpty() ? QStringLiteral("recno") : Campo;
  TZQuery q;
  if (!AbreConsulta(&q, c,
                    QStringLiteral("select ") + campo + QStringLiteral(" from ") + Tabela + u' ' + Condicao +
                        QStringLiteral(" order by ") + campo + QStringLiteral(" desc limit 0,1")) ||
      q.IsEmpty())
    return 0;
  return inteiroDoCampo(*q.Fields(0));
}

// Condicao may come without "where". The open is not guarded, so a failing statement raises
// instead of passing for a sum of 0.
double SomaCampo(const QString& Tabela, const QString& Campo, const QString& Condicao, const QString& Conexao,
                 TZConnection* Temporaria) {
  TKvDb& db = kv::sql::modulo();
  QString condicao = Condicao;
  if (!condicao.trimmed().isEmpty() && !condicao.contains(QLatin1String("where"), Qt::CaseInsensitive))
    condicao = QStringLiteral(" where ") + condicao;
  const QString n = Conexao.toLower();
  TZConnection* c = &db.Rede;
  if (!modoNuvem()) {
    // "temporary" needs the connection passed along with it; without one the sum is read on Rede.
    if (n == QLatin1String("temporary") && Temporaria) c = Temporaria;
    else if (n == QLatin1String("tmp")) c = &db.Tmp;
    else if (n == QLatin1String("local")) c = &db.Local;
  }
  TZQuery q(c);
  q.SetParamCheck(false);
  q.SQL.Add(QStringLiteral("select sum(") + Campo + QStringLiteral(") from ") + Tabela + u' ' + condicao);
  q.Open();
  // SQL's sum over no rows is one row holding null, so the null test is what turns "nothing
  // matched" into 0.
  if (q.IsEmpty() || q.Fields(0)->IsNull()) return 0;
  return q.Fields(0)->AsFloat();
}

bool TabelaComRegistro(const QString& Tabela, const QString& Campo, const QString&, const QString&, int,
                       TZConnection* Conexao) {
  TKvDb& db = kv::sql::modulo();
  TZConnection* c = modoNuvem() ? &db.Rede : (Conexao ? Conexao : &db.Rede);
  const QString campo = Campo.isEmpty() ? QStringLiteral("recno") : Campo;
  // The second probe with "*" accepts a table that exists but lacks the column asked for, so only
  // a table that cannot be read at all ends here.
  if (!VerificaTabela(c, Tabela, campo) && !VerificaTabela(c, Tabela, QStringLiteral("*"))) return false;
  TZQuery q;
  return AbreConsulta(&q, c, QStringLiteral("select * from ") + Tabela + QStringLiteral(" limit 0,1")) && q.IsEmpty();
}

bool ExisteTabela(const QString& Tabela, const QString& Conexao, const QString& Campo) {
  TKvDb& db = kv::sql::modulo();
  const QString n = Conexao.toLower();
  // With no known name the probe goes to Local, whereas UltimoRecno and SomaCampo fall back to
  // Rede.
  TZConnection* c = &db.Local;
  if (modoNuvem() || n == QLatin1String("rede")) c = &db.Rede;
  else if (n == QLatin1String("tmp")) c = &db.Tmp;
  else if (n == QLatin1String("captura")) c = &db.ArqCaptura;
  const QString campo = Campo.isEmpty() ? QStringLiteral("recno") : Campo;
  TZQuery q;
  // A probe: a missing table or column answers false and ends nothing.
  return kv::sql::sonda(
             &q, c,
             (QStringLiteral("select ") + campo + QStringLiteral(" from ") + Tabela + QStringLiteral(" limit 0,1"))
                 .toLower()) &&
         q.IsEmpty();
}

void LimpaTabela(const QString& Tabela, const QString& Conexao) { LimpaTabela(kv::sql::modulo(), Tabela, Conexao); }

// Empties a table on the connection meant by Conexao. For work tables a probe runs first: if the
// table is missing, the structure routine for that database runs in place of the delete, which
// would fail. On Rede the delete is sent without a probe.
void LimpaTabela(TKvDb& db, const QString& Tabela, const QString& Conexao) {
  const QString apaga = QStringLiteral("delete from ") + Tabela;
  // The probe reads at most one row.
  const QString sonda = QStringLiteral("select * from ") + Tabela + QStringLiteral(" limit 0,1");
  if (modoNuvem()) {
    ExecutaSql(apaga, &db.Rede);
  } else if (Conexao.toLower() == QLatin1String("tmp")) {
    // ExisteArquivoMySql answers false only for a missing table, so any other error still leads to
    // the delete and not to the structure routine.
    if (ExisteArquivoMySql(&db.Tmp, sonda)) ExecutaSqlTmp(db, apaga, false, true);
    else EstruturaTabelasTmp(db);
  } else {
    if (ExisteArquivoMySql(&db.Local, sonda)) kv::sql::executaNaEstacao(EscolheConexao(&db.Local, &db.Rede), apaga);
    else EstruturaTabelasLocais(db);
  }
}

// True when the select opens, whether or not the table has rows. A missing table or column is an
// expected answer and gives a quiet false; another error is also shown to the user. A lost
// connection gets one reconnect and one more try.
bool VerificaTabela(TZConnection* Conexao, const QString& Tabela, const QString& Campo) {
  const QString sql =
      QStringLiteral("select ") + Campo + QStringLiteral(" from ") + Tabela + QStringLiteral(" limit 0,1");
  TZQuery q(Conexao);
  q.SetParamCheck(false);
  q.SQL.Add(sql);
  QString erro;
  if (kv::sql::abre(&q, &erro)) return true;
  QString e = erro.toLower();
  QString titulo = QStringLiteral("Atenção (06) !!!");
  if (e.contains(QLatin1String("lost connection"))) {
    try {
      Conexao->Disconnect();
      Conexao->Connect();
    } catch (const std::exception&) {
    }
    if (kv::sql::abre(&q, &erro)) return true;
    e = erro.toLower();
    titulo = QStringLiteral("Atenção (05) !!!");
    // The fragment "t exist" matches the server's "doesn't exist" without depending on the
    // apostrophe. After the reconnect only a missing table stays quiet.
    if (!e.contains(QLatin1String("t exist")))
      MostraMensagem(sql + QStringLiteral(" ") + crlf() + erro, titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  if (!e.contains(QLatin1String("t exist")) && !e.contains(QLatin1String("unknown column")))
    MostraMensagem(sql + QStringLiteral(" ") + crlf() + erro, titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}

// Leans the other way from VerificaTabela: only an error saying that the table or its file is
// missing gives false, and any other failure counts as existing. It shows no message, so a true
// result does not promise that the select works.
bool ExisteArquivoMySql(TZConnection* Conexao, const QString& Sql) {
  kv::sql::conecta(Conexao, QStringLiteral("ExisteArquivoMySql"));
  TZQuery q(Conexao);
  q.SetParamCheck(false);
  q.SQL.Add(Sql);
  QString erro;
  if (kv::sql::abre(&q, &erro)) return true;
  return !(erro.contains(QLatin1String("t exist")) || erro.contains(QLatin1String("find file")));
}

// Looks only at the fields the dataset holds at the moment and ignores case, as column names in
// MySQL do.
bool ExisteCampoConsulta(TDataSet* Consulta, const QString& Campo) {
  for (int i = 0; i < Consulta->FieldCount(); ++i)
    if (Consulta->Fields(i)->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Both modes install Evento and differ only in the mark left in Origin: empty for "S" or no mode,
// "R" for "N". Any other mode leaves the field as it was, its earlier handler included.
void DefineCampoSetText(TField* Campo, const QString& Modo, TFieldSetTextEvent Evento) {
  if (Modo == QLatin1String("S") || Modo.isEmpty()) {
    Campo->SetOrigin(QString());
    Campo->OnSetText = std::move(Evento);
  } else if (Modo == QLatin1String("N")) {
    Campo->SetOrigin(QStringLiteral("R"));
    Campo->OnSetText = std::move(Evento);
  }
}
