/*
 * Supplies the schema code with its means to read, change and seed MySQL tables. Reads pass
 * through LeSql and direct statements through ExecutaDireto; both run inside comConexao, which
 * turns database errors into a returned text, save for a conflict that belongs to an open
 * transaction, which it throws on. The short readers (one value, one row, one column) cut down
 * what LeSql returns and drop its error text, so through them a failed read can look like an empty
 * one. The larger jobs build on these: loading a script, copying old settings, cleaning phone
 * numbers and filling the options table.
 */
#include "db/GenericoDb_Apoio.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace kvschema {

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Tries of a statement while the server cannot be reached and the user keeps
// answering "SIM" (the question answers it by itself after its countdown).
constexpr int MaximoTentativas = 10;

// Only these three kinds are worth another try. Errors of other kinds, such as bad syntax or a
// missing table, would come back the same, so comConexao returns their text at once.
bool falhaDeConexao(const EDatabaseError& e) {
  return e.kind() == TDatabaseErrorKind::ConnectionLost || e.kind() == TDatabaseErrorKind::ConnectionRefused ||
         e.kind() == TDatabaseErrorKind::NetworkUnreachable;
}

// "Devo continuar tentando ?", to the user the connection c works for: true when
// he (or the countdown) says "SIM".
bool continuaTentando(const TZConnection* c, const EDatabaseError& e) {
  return MostraMensagem(c->Operador() + QStringLiteral(", não foi possível conectar ao ") +
                            QStringLiteral("MySql com o retorno:") + CrLf + e.Message() + CrLf +
                            QStringLiteral("Atenção !!! Devo continuar tentando ?"),
                        QStringLiteral("Importante !!!"), QStringLiteral("?"), 0, clRed, 5, 0) == QLatin1String("SIM");
}

// Runs f; while the server cannot be reached asks whether to go on and connects
// again. The error text, empty on success.
template <typename F>
QString comConexao(TZConnection* c, bool Leitura, F f) {
  // Counts from 1, so with a limit of 10 the tenth failure returns its text without a question:
  // the user is asked nine times at most.
  for (int tentativa = 1;; ++tentativa) {
    try {
      // f can run more than once, so whatever it fills must be reset at its start, as the function
      // given by LeSql does with its rows.
      RepeteAvulsoEmConflito(c, f, Leitura);
      return {};
    } catch (const EDatabaseError& e) {
      // A conflict inside a transaction is that transaction's, which runs again whole.
      if (ConflitoDaTransacao(c, e)) throw;
      // The order of the tests matters: the question is reached only for a connection failure with
      // tries left, so other errors bring up no dialog here.
      if (!falhaDeConexao(e) || tentativa >= MaximoTentativas || !continuaTentando(c, e)) return e.Message();
      try {
        // A connection that already has a handle is renewed; one without a handle is opened for
        // the first time. A failure here uses up no try by itself, as the loop simply goes round
        // and f fails again.
        if (c->rawHandle()) c->Reconnect();
        else c->Connect();
      } catch (const EDatabaseError&) {
        // the next try reports it
      }
    }
  }
}

// One function shared by teste::defineFalhaLeitura, which sets it, and LeSql, which asks it. Being
// a static inside a function, it is built on first use and does not depend on the order in which
// globals are set up.
std::function<int(const QString&)>& falhaLeitura() {
  static std::function<int(const QString&)> f;
  return f;
}

// Writes bytes as a MySQL hex literal, so they need no escaping: the bytes 41 0A become X'410a'.
// No bytes give ''.
QString hexadecimal(const QByteArray& dados) {
  return dados.isEmpty() ? QStringLiteral("''") : QStringLiteral("X'") + QString::fromLatin1(dados.toHex()) + u'\'';
}

}  // namespace

TZConnection* ConexaoRede(TZConnection* Conexao) { return ConexaoDaChave(QStringLiteral("rede"), Conexao); }

TZConnection* ConexaoLocal() { return ConexaoDaChave(QStringLiteral("local")); }

QString Aspas(const QString& Texto) { return EntreAspas(Texto); }

// Table and column names cannot be bound as parameters, so ExecutaScriptSemente and
// CopiaConfiguracaoAntiga test them here before joining them into SQL text. The name cfblob
// passes; a-b and an empty name do not.
bool NomeSimples(const QString& Nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  return re.match(Nome).hasMatch();
}

// Replaces the function set before; an empty one turns the injection off. It receives the
// statement and answers 0 to let the read go on, or an error code that LeSql throws as if the
// server had sent it.
void teste::defineFalhaLeitura(std::function<int(const QString& Sql)> Falha) { falhaLeitura() = std::move(Falha); }

// Rows come back as lists of texts in column order. An error halfway through the last try leaves
// the rows read so far in the result, so a caller that must tell complete from partial or failed
// reads has to pass Erro and find it empty.
QList<QStringList> LeSql(TZConnection* Conexao, const QString& Sql, QString* Erro) {
  QList<QStringList> linhas;
  // Stays as the answer when Conexao is null; otherwise the result of comConexao replaces it.
  QString erro = QStringLiteral("sem conexão");
  if (Conexao) {
    erro = comConexao(Conexao, true, [&] {
      // A try that broke off may have left rows behind; without this the next one would add the
      // same rows again.
      linhas.clear();
      // Asked inside the repeated function, so an injected code takes the same way through retry
      // and conflict handling as a real one, and is asked for again on every try.
      if (falhaLeitura())
        if (const int codigo = falhaLeitura()(Sql); codigo != 0)
          throw EDatabaseError::fromServer(codigo, QStringLiteral("Falha injetada (%1)").arg(codigo));
      TZQuery q(Conexao);
      q.SQL.SetText(Sql);
      q.Open();
      const int n = q.FieldCount();
      for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        l.reserve(n);
        for (int i = 0; i < n; ++i) l << q.Fields(i)->AsString();
        linhas << l;
      }
      q.Close();
    });
  }
  if (Erro) *Erro = erro;
  return linhas;
}

// An empty text means success. The statement goes to the connection exactly as given, without the
// detour through ConexaoRede that Sql and SqlRepete make, so a transaction started here stays on
// the caller's connection.
QString ExecutaDireto(TZConnection* Conexao, const QString& Sql) {
  if (!Conexao) return QStringLiteral("sem conexão");
  return comConexao(Conexao, ComandoDeLeitura(Sql), [&] { Conexao->ExecuteDirect(Sql); });
}

bool Sql(const QString& Sql, TZConnection* Conexao, bool Mostra) {
  return ExecutaSqlSemReplicacao(Sql, ConexaoRede(Conexao), Mostra, true);
}

bool SqlRepete(const QString& Sql, TZConnection* Conexao, bool Mostra) {
  return ExecutaSql(Sql, ConexaoRede(Conexao), Mostra);
}

void SqlLocal(const QString& Sql) { ExecutaSqlLocal(Sql); }

// Same work as SqlLocal, but a database error ends in a message instead of reaching the caller,
// who gets no sign of it.
void SqlLocalMostra(const QString& Sql) {
  try {
    ExecutaSqlLocal(Sql);
  } catch (const EDatabaseError& e) {
    const TZConnection* local = ConexaoLocal();
    MostraMensagem((local ? local->Operador() : QString()) + QStringLiteral(", ") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, nullptr, true);
  }
}

// Only builds the text; the caller runs it. There is no "if not exists", so the statement fails
// while the table is there.
QString SqlCriaIbptax(const QString& Tabela) {
  return QStringLiteral("CREATE TABLE ") + Tabela +
         QStringLiteral(" (recno int NOT NULL AUTO_INCREMENT, Codigo varchar(20) NOT NULL ,Ex int(11) ,Tabela int(11) "
                        ",Descricao varchar(255) ,AliqNac double(16,4) ,AliqImp double(16,4) ,AliqEst double(16,4) "
                        ",AliqMun double(16,4), PRIMARY KEY (recno))");
}

bool ApagaTabelaTmp(const QString& Tabela) {
  return ExecutaSqlTmp(QStringLiteral("drop table if exists ") + Tabela, false, true);
}

// True only when a read worked and found no row. Should the first read fail, for instance because
// Campo is not a column, the second asks for all columns. When that fails too, as with a missing
// table or a null connection, the answer is false, so an unreadable table is not taken for an
// empty one.
bool Vazia(const QString& Tabela, const QString& Campo, TZConnection* Conexao) {
  QString erro;
  auto l = LeSql(Conexao, QStringLiteral("select %1 from %2 limit 0,1").arg(Campo, Tabela), &erro);
  if (!erro.isEmpty()) l = LeSql(Conexao, QStringLiteral("select * from %1 limit 0,1").arg(Tabela), &erro);
  return erro.isEmpty() && l.isEmpty();
}

bool TemColuna(TZConnection* Conexao, const QString& Tabela, const QString& Coluna) {
  return ExisteCampo(Conexao, Tabela, Coluna) == 2;
}

bool TemLinha(TZConnection* Conexao, const QString& Sql) { return !LeSql(Conexao, Sql).isEmpty(); }

// No row, a failed read and an empty first column all give an empty text, since value(0) on an
// empty list returns a default. Callers that must tell them apart need LeSql with Erro.
QString Valor(TZConnection* Conexao, const QString& Sql) { return Linha(Conexao, Sql).value(0); }

QStringList Linha(TZConnection* Conexao, const QString& Sql) { return LeSql(Conexao, Sql).value(0); }

QStringList Coluna(TZConnection* Conexao, const QString& Sql) {
  QStringList valores;
  for (const QStringList& l : LeSql(Conexao, Sql)) valores << l.value(0);
  return valores;
}

QList<QStringList> Linhas(TZConnection* Conexao, const QString& Sql) { return LeSql(Conexao, Sql); }

// Builds the insert without running it, though it does read the columns of both tables. Origin
// columns recno, nome, valor and destination columns recno, nome, extra give an insert of `nome`
// alone. Onde comes right after "where", so it must hold a condition, such as 1=1 for all rows.
QString SqlCopiaLinhas(TZConnection* Conexao, const QString& Origem, const QString& Destino, const QString& Onde,
                       const QList<std::pair<QString, QString>>& Troca) {
  // Names come in lower case so that the two tables match whatever case each was created with.
  auto colunas = [Conexao](const QString& t) {
    return Coluna(Conexao, QStringLiteral("select lower(column_name) from information_schema.columns where "
                                          "table_schema=database() and table_name=%1 order by ordinal_position")
                               .arg(EntreAspas(t)));
  };
  const QStringList destinoCols = colunas(Destino), origemCols = colunas(Origem);
  QStringList nomes, valores;
  for (const QString& c : origemCols) {
    // Leaving recno out lets the destination number its own rows, so copies do not collide with
    // keys already there.
    if (c == u"recno" || !destinoCols.contains(c)) continue;
    QString v = QStringLiteral("`") + c + QStringLiteral("`");
    // The expression goes in as SQL, unquoted, so it may be a constant or a function call. Its
    // column must be given in lower case to match c, and when a column is listed twice the last
    // entry wins.
    for (const auto& [col, expr] : Troca)
      if (col == c) v = expr;
    nomes << QStringLiteral("`") + c + QStringLiteral("`");
    valores << v;
  }
  // The copies written in the order of the rows they copy: callers pair each
  // copy with its row by position.
  return QStringLiteral("insert into %1 (%2) select %3 from %4 where %5%6")
      .arg(Destino, nomes.join(u','), valores.join(u','), Origem, Onde,
           origemCols.contains(QStringLiteral("recno")) ? QStringLiteral(" order by recno") : QString());
}

// Writes all rows in one statement: columns a,b with rows 1,x and 2,y give VALUES
// ('1','x'),('2','y'). Each row must have as many values as Colunas has names; nothing here checks
// it.
void Semeia(TZConnection* Conexao, const QString& Tabela, const QString& Colunas, const QList<QStringList>& Linhas,
            bool Mostra) {
  // Without rows the statement would end at VALUES, which MySQL rejects.
  if (Linhas.isEmpty()) return;
  QStringList valores;
  for (const QStringList& linha : Linhas) {
    QStringList l;
    // Every value is sent as quoted text and MySQL converts it to the column type, so a null or an
    // expression cannot be passed this way.
    for (const QString& v : linha) l << Aspas(v);
    valores << u'(' + l.join(u',') + u')';
  }
  // All three parts go in through a single arg call, so a value that itself contains %1 is left as
  // it is.
  Sql(QStringLiteral("insert into %1 (%2) VALUES %3").arg(Tabela, Colunas, valores.join(u',')), Conexao, Mostra);
}

// Gives every description the same symbol bytes. Semeia cannot be used, as it would quote the hex
// literal as plain text. Descricoes needs at least one entry, and Valores is either empty, which
// leaves its column out, or matched by position.
void SemeiaSimbolos(TZConnection* Conexao, const QString& Tabela, const QStringList& Descricoes,
                    const QStringList& Valores) {
  const QString simbolo = hexadecimal(SimboloDental());
  QStringList linhas;
  for (int i = 0; i < Descricoes.size(); ++i) {
    QString l = u'(' + Aspas(Descricoes[i]) + u',' + simbolo;
    // A Valores list shorter than Descricoes gives '' for the rest, so the number of columns stays
    // the same in every row.
    if (!Valores.isEmpty()) l += u',' + Aspas(Valores.value(i));
    linhas << l + u')';
  }
  const QString colunas =
      Valores.isEmpty() ? QStringLiteral("descricao,simbolo") : QStringLiteral("descricao,simbolo,valor");
  Sql(QStringLiteral("insert into %1 (%2) VALUES %3").arg(Tabela, colunas, linhas.join(u',')), Conexao);
}

void AlteraTiposImposto(const QString& Tabela, TZConnection* Conexao) {
  AlteraTipoColuna(Conexao, Tabela, QStringLiteral("mva"), QStringLiteral("double(16,7)"));
  AlteraTipoColuna(Conexao, Tabela, QStringLiteral("IcmsSubstituicao"), QStringLiteral("double(16,7)"));
}

// Works in two steps: the server picks rows holding one of the marks, then SoNumeros decides
// whether the text would really change. A number whose only foreign character is not in the list,
// such as a plus sign, is not picked. Nothing is written here.
QList<CelularParaLimpar> CelularesParaLimpar(TZConnection* Conexao, const QString& Tabela, const QString& Coluna) {
  // ( ) blank - / \ and . ; the backslash is written as LIKE reads it.
  static const char* const Marcas[] = {"%(%", "%)%", "% %", "%-%", "%/%", "%\\\\%", "%.%"};
  QStringList condicoes;
  for (const char* m : Marcas) condicoes << Coluna + QStringLiteral(" like ") + Aspas(QString::fromLatin1(m));
  // Each row by its own recno: a database of an older version may hold two rows
  // under one register number.
  const auto linhas = Linhas(Conexao, QStringLiteral("select recno,%1 from %2 where ").arg(Coluna, Tabela) +
                                          condicoes.join(QStringLiteral(" or ")));
  QList<CelularParaLimpar> r;
  for (const QStringList& l : linhas) {
    const QString numero = l.value(1);
    const QString digitos = SoNumeros(numero, 30).trimmed();
    if (digitos != numero) r << CelularParaLimpar{l.value(0), numero, digitos};
  }
  return r;
}

// The binary comparison matches the number byte for byte. If it has changed since the read, the
// update finds no row and the newer number stays. Values are bound as parameters; only the table
// and column names are joined into the text.
void GravaCelularLimpo(TZConnection* Conexao, const QString& Tabela, const QString& Coluna,
                       const CelularParaLimpar& Celular) {
  // Only while the column still holds the number read: one another workstation
  // saved meanwhile is its own, and the digits of the old one went over it.
  try {
    ExecutaSqlLancamento(QStringLiteral("update %1 set %2=:digitos where recno=:recno and binary %2=:lido")
                             .arg(Tabela, Coluna),
                         {{QStringLiteral("digitos"), Celular.Digitos},
                          {QStringLiteral("recno"), Celular.Recno},
                          {QStringLiteral("lido"), Celular.Lido}},
                         ConexaoRede(Conexao));
  } catch (const EDatabaseError& e) {
    MostraMensagem(e.Message(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, nullptr, true);
  }
}

// The list is read whole before the first write. A database error on one number is shown by
// GravaCelularLimpo and the loop goes on with the next.
void SoNumerosCelular(TZConnection* Conexao, const QString& Tabela, const QString& Coluna) {
  for (const CelularParaLimpar& c : CelularesParaLimpar(Conexao, Tabela, Coluna))
    GravaCelularLimpo(Conexao, Tabela, Coluna, c);
}

// The trim comes last because taking characters out can leave blanks at either end.
QString LimpaNomeSql(const QString& Nome) { return RetiraCaracteresSql(TiraEspacos(Nome)).trimmed(); }

// The division drops the fraction: a limit of 1572864 bytes is shown as 1 MB.
QString TextoCodigoGrandeDemais(const QString& Apelido, const QString& Nome, qint64 Limite) {
  return Apelido + QStringLiteral(", o arquivo (") + Nome + QStringLiteral(") passa de ") +
         QString::number(Limite / (1024 * 1024)) +
         QStringLiteral(" MB, o tamanho máximo de um script: nada dele será executado nem gravado !!!");
}

// Gives nothing when the file cannot be opened, without a message, or when it passes Limite, with
// one. An empty file is not a failure and returns an empty array.
std::optional<QByteArray> LeScriptLimitado(const QString& Apelido, const QString& Caminho, const QString& Nome,
                                           qint64 Limite) {
  QFile f(Caminho);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  // Asks for one byte more than allowed, so a file that grows after its size was taken is still
  // noticed: with a limit of 10, reading 11 bytes means refusal and 10 is accepted. A file already
  // too big is not loaded at all.
  QByteArray conteudo = f.size() > Limite ? QByteArray() : f.read(Limite + 1);
  if (f.size() > Limite || conteudo.size() > Limite) {
    MostraMensagem(TextoCodigoGrandeDemais(Apelido, Nome, Limite), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return std::nullopt;
  }
  return conteudo;
}

// Each stage must pass before the next: name, file, size, released list, then the form of every
// statement, and only then does the first one run. True means the commit went through. Call it
// only for an empty table, since undoing a failed load may delete all of its rows and emptiness is
// not tested here.
bool ExecutaScriptSemente(TZConnection* Conexao, const QString& Tabela, const QString& Arquivo) {
  if (!NomeSimples(Tabela)) return false;
  // The download is tried only when the file is absent, and its outcome is not looked at; the read
  // that follows decides.
  const QString caminho = CaminhoPrograma(u'\\' + Arquivo);
  if (!QFile::exists(caminho) && GenericoDb && GenericoDb->BaixaArquivoFaltante)
    GenericoDb->BaixaArquivoFaltante(QStringLiteral("/public/util/") + Arquivo, Arquivo);
  // Read once, bounded: the bytes released are the bytes run.
  const std::optional<QByteArray> lido = LeScriptLimitado(Conexao ? Conexao->Operador() : QString(), caminho, Arquivo);
  if (!lido) return false;
  const QByteArray& bruto = *lido;
  // Code from outside: run only what the released list names, whoever put it there.
  if (!GenericoDb || !GenericoDb->LiberaScriptSemente || !GenericoDb->LiberaScriptSemente(bruto, Arquivo)) {
    GravaLog(QStringLiteral("Script de carga"),
             QStringLiteral("Script %1 recusado: não está na lista de arquivos liberados").arg(Arquivo));
    return false;
  }
  // The scripts were written in the Windows code page; UTF-8 ones are read as such.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoding happens on this assignment, so hasError has to be asked after it. Plain ASCII
  // passes as UTF-8; a lone byte E7 followed by a letter does not, and then the whole file is read
  // again as Latin-1.
  QString texto = utf8.decode(bruto);
  if (utf8.hasError()) texto = QString::fromLatin1(bruto);

  // Statements separated by lines reading GO.
  QStringList comandos;
  QString atual;
  // The pair \r\n stands first in the pattern so that it counts as one line break, not two.
  for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    // Blanks around the word and its case do not matter, but the line must hold nothing else: " Go
    // " separates, "go;" becomes part of the statement.
    if (linha.trimmed().compare(QLatin1String("go"), Qt::CaseInsensitive) == 0) {
      if (!atual.trimmed().isEmpty()) comandos << atual.trimmed();
      atual.clear();
    } else {
      atual += linha + u'\n';
    }
  }
  // The last statement needs no GO after it.
  if (!atual.trimmed().isEmpty()) comandos << atual.trimmed();
  if (comandos.isEmpty()) return false;

  // Only inserts into the table itself, one statement each, may run: a script that
  // holds anything else is refused whole.
  const QRegularExpression insercao(
      QStringLiteral("^insert\\s+into\\s+`?%1`?\\s*[(\\s]").arg(QRegularExpression::escape(Tabela)),
      QRegularExpression::CaseInsensitiveOption);
  // Taken by reference, so the closing semicolons removed here are also missing from the text that
  // runs. With them gone, a semicolon found outside quotes means a second statement: values
  // ('x;y'); passes, while a second insert after the semicolon does not.
  for (QString& c : comandos) {
    while (c.endsWith(u';')) c.chop(1);
    bool emTexto = false;
    QChar aspa;
    bool outroComando = false;
    for (int i = 0; i < c.size(); ++i) {
      const QChar ch = c[i];
      if (emTexto) {
        // Skips the escaped character, so the quote in 'it\'s' does not end the text. A doubled
        // quote closes the text and opens it again at once, which leaves the state right.
        if (ch == u'\\') ++i;
        else if (ch == aspa) emTexto = false;
      } else if (ch == u'\'' || ch == u'"' || ch == u'`') {
        emTexto = true;
        aspa = ch;
      } else if (ch == u';' || (ch == u'-' && c.mid(i, 2) == u"--") || ch == u'#' ||
                 (ch == u'/' && c.mid(i, 2) == u"/*")) {
        // Comment openers count too: the scan does not follow comments, and a quote inside one
        // would upset emTexto.
        outroComando = true;
        break;
      }
    }
    // emTexto still set at the end means a quote that was never closed, so the scan cannot vouch
    // for where the statement ends.
    if (outroComando || emTexto || !insercao.match(c).hasMatch()) {
      GravaLog(QStringLiteral("Script de carga"),
               QStringLiteral("Script %1 recusado: só pode inserir linhas em %2").arg(Arquivo, Tabela));
      return false;
    }
  }

  if (!ExecutaDireto(Conexao, QStringLiteral("start transaction")).isEmpty()) return false;
  for (const QString& c : comandos) {
    const QString erro = ExecutaDireto(Conexao, c);
    if (!erro.isEmpty()) {
      // Must come before the test with Vazia, which then sees only what the rollback could not
      // take back. Where the engine undid everything, no delete is sent.
      ExecutaDireto(Conexao, QStringLiteral("rollback"));
      // A table on an engine without transactions (older installations) keeps
      // what went in: the table was empty before the script, so it is emptied.
      if (!Vazia(Tabela, QStringLiteral("recno"), Conexao))
        ExecutaDireto(Conexao, QStringLiteral("delete from ") + Tabela);
      GravaLog(QStringLiteral("Script de carga"),
               QStringLiteral("Script %1 desfeito: ").arg(Arquivo) + c + CrLf + erro);
      return false;
    }
  }
  return ExecutaDireto(Conexao, QStringLiteral("commit")).isEmpty();
}

bool ExisteConfiguracaoAntiga(TZConnection* Conexao) {
  return TemColuna(Conexao, QStringLiteral("configgr"), QStringLiteral("recno"));
}

// Carries over the columns that configgr and Tabela share, from the configgr row with the lowest
// recno. An empty Tabela gets a new row; otherwise its own lowest row is updated.
void CopiaConfiguracaoAntiga(TZConnection* Conexao, const QString& Tabela) {
  if (!NomeSimples(Tabela)) return;
  auto colunas = [&](const QString& t) {
    QSet<QString> s;
    for (const QString& c : Coluna(Conexao, QStringLiteral("select lower(column_name) from information_schema.columns "
                                                           "where table_schema=database() and table_name=") +
                                                Aspas(t)))
      s.insert(c);
    return s;
  };
  const QSet<QString> modulo = colunas(Tabela);
  QStringList comuns;
  for (const QString& c : Coluna(Conexao, QStringLiteral("select lower(column_name) from information_schema.columns "
                                                         "where table_schema=database() and table_name='configgr' "
                                                         "order by ordinal_position")))
    if (c != u"recno" && modulo.contains(c) && NomeSimples(c)) comuns << c;
  // Also the way out when configgr does not exist, since its column list is then empty.
  if (comuns.isEmpty()) return;

  // A legacy value whose text is empty is left out.
  auto vazio = [](const QString& c) { return QStringLiteral("(g.%1 is null or cast(g.%1 as char)='')").arg(c); };
  const QString primeiro = Valor(Conexao, QStringLiteral("select recno from %1 order by recno limit 0,1").arg(Tabela));
  if (primeiro.isEmpty()) {
    QStringList valores;
    // An empty old value becomes null in the new row. The cast to char in that test keeps zeros:
    // MySQL compares a number 0 with '' as equal, but the text '0' is not, so a stored 0 is
    // copied.
    for (const QString& c : comuns) valores << QStringLiteral("if(%1,null,g.%2)").arg(vazio(c), c);
    Sql(QStringLiteral("insert into %1 (%2) select %3 from configgr g order by g.recno limit 1")
            .arg(Tabela, comuns.join(u','), valores.join(u',')),
        Conexao);
  } else {
    QStringList atribuicoes;
    // Where the old value is empty the row keeps its own: 'A' stays 'A' against '', and becomes
    // 'B' against 'B'.
    for (const QString& c : comuns) atribuicoes << QStringLiteral("t.%1=if(%2,t.%1,g.%1)").arg(c, vazio(c));
    // The single old row is picked in a subquery because MySQL allows no limit in an update that
    // joins tables. Turning primeiro into a number means only digits reach the where clause. With
    // configgr empty, the join yields nothing and no row changes.
    Sql(QStringLiteral("update %1 t join (select * from configgr order by recno limit 1) g set %2 where t.recno=%3")
            .arg(Tabela, atribuicoes.join(u','))
            .arg(primeiro.toLongLong()),
        Conexao);
  }
}

// Fills cfblob with one row per option line, taken from the old text in configgeral or, when that
// is blank or absent, from Catalogo. The two sources are not merged. Rows already in cfblob are
// not looked at.
void PreencheOpcoesRede(TZConnection* Conexao, const QStringList& Catalogo) {
  const QString legado =
      Valor(Conexao, QStringLiteral("select configuracao from configgeral order by recno limit 0,1"));
  const bool doCatalogo = legado.trimmed().isEmpty();
  const QStringList linhas = doCatalogo ? Catalogo
                                        : legado.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  QSet<QString> vistas;
  QList<QStringList> novas;
  for (const QString& linha : linhas) {
    if (linha.trimmed().isEmpty()) continue;
    const OpcaoCatalogo o = SeparaLinhaOpcao(linha, doCatalogo);
    // Names are compared without regard to case and the first one wins: after Cor, a line for COR
    // is dropped.
    if (o.Nome.isEmpty() || vistas.contains(o.Nome.toLower())) continue;
    vistas.insert(o.Nome.toLower());
    // The order must follow the column list given to Semeia below; the second value is the whole
    // line, untrimmed. The rows are sent 200 at a time, so 450 options make three inserts of 200,
    // 200 and 50.
    novas << QStringList{o.Nome, linha, o.Principal, o.Secundario, o.Terciario, o.Quaternario, o.Mobile, o.Status};
  }
  // In parts, so no statement grows too long.
  for (qsizetype i = 0; i < novas.size(); i += 200)
    Semeia(Conexao, QStringLiteral("cfblob"),
           QStringLiteral("nome,configuracao,principal,secundario,terciario,quaternario,mobile,status"),
           novas.mid(i, 200));
}

}  // namespace kvschema
