#include "db/KvArquivoTabela.h"

#include <QDate>
#include <QIODevice>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace kv::arquivotabela {

namespace {

int digitoHexArquivo(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void escreveTudoArquivo(QIODevice& Saida, const QByteArray& Linha) {
  if (Saida.write(Linha) != Linha.size())
    throw EKvErro(QStringLiteral("Não foi possível gravar o arquivo de dados: ") + Saida.errorString());
}

// The escape of a character that cannot stand as itself in a value.
const char* escapeArquivo(char c) {
  switch (c) {
    case '\\': return "\\\\";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\0': return "\\0";
    default: return nullptr;
  }
}

}  // namespace

void AcrescentaValor(QByteArray& Linha, QByteArrayView Valor, bool Nulo, bool Binaria) {
  if (Nulo) {
    Linha += "\\N";
    return;
  }
  static const char hex[] = "0123456789abcdef";
  if (Binaria) {
    const qsizetype inicio = Linha.size();
    Linha.resize(inicio + 2 * Valor.size());
    char* d = Linha.data() + inicio;
    for (const char c : Valor) {
      *d++ = hex[(uchar(c) >> 4) & 0xF];
      *d++ = hex[uchar(c) & 0xF];
    }
    return;
  }
  qsizetype feito = 0;
  for (qsizetype i = 0; i < Valor.size(); ++i) {
    const char* escape = escapeArquivo(Valor[i]);
    if (!escape) continue;
    Linha.append(Valor.data() + feito, i - feito);
    Linha += escape;
    feito = i + 1;
  }
  Linha.append(Valor.data() + feito, Valor.size() - feito);
}

QByteArray EscreveValor(const ValorLote& Valor, bool Binaria) {
  QByteArray r;
  AcrescentaValor(r, Valor ? QByteArrayView(*Valor) : QByteArrayView(), !Valor, Binaria);
  return r;
}

bool LeValorEm(QByteArrayView Texto, bool Binaria, QByteArray& Saida, bool* Nulo) {
  Saida.resize(0);  // keeps the buffer for the next value
  *Nulo = Texto == QByteArrayView("\\N");
  if (*Nulo) return true;
  if (Binaria) {
    if (Texto.size() % 2) return false;
    Saida.resize(Texto.size() / 2);
    char* d = Saida.data();
    for (qsizetype i = 0; i < Saida.size(); ++i) {
      const int a = digitoHexArquivo(Texto[2 * i]), b = digitoHexArquivo(Texto[2 * i + 1]);
      if (a < 0 || b < 0) return false;
      d[i] = char(a * 16 + b);
    }
    return true;
  }
  qsizetype feito = 0;
  for (qsizetype i = 0; i < Texto.size(); ++i) {
    const char c = Texto[i];
    if (c == '\t' || c == '\n') return false;
    if (c != '\\') continue;
    Saida.append(Texto.data() + feito, i - feito);
    if (i + 1 >= Texto.size()) return false;
    switch (Texto[++i]) {
      case '\\': Saida += '\\'; break;
      case 't': Saida += '\t'; break;
      case 'n': Saida += '\n'; break;
      case 'r': Saida += '\r'; break;
      case '0': Saida += '\0'; break;
      default: return false;
    }
    feito = i + 1;
  }
  Saida.append(Texto.data() + feito, Texto.size() - feito);
  return true;
}

bool LeValor(QByteArrayView Texto, bool Binaria, ValorLote* Valor) {
  QByteArray r;
  bool nulo = false;
  if (!LeValorEm(Texto, Binaria, r, &nulo)) return false;
  *Valor = nulo ? ValorLote() : ValorLote(r);
  return true;
}

qint64 GravaTabela(TZConnection& Conexao, const QString& Tabela, QIODevice& Saida) {
  QList<bool> binarias;
  qint64 linhas = 0;
  QByteArray linha;
  PercorreSelect(
      Conexao, QStringLiteral("select * from ") + IdentificadorSql(Tabela),
      [&](const QList<ColunaLida>& Colunas) {
        linha.clear();
        for (const ColunaLida& c : Colunas) {
          if (!linha.isEmpty()) linha += '\t';
          AcrescentaValor(linha, c.Nome.toUtf8(), false, false);
          binarias << c.Binaria;
        }
        escreveTudoArquivo(Saida, linha + '\n');
      },
      [&](const LinhaLida& Valores) {
        linha.clear();
        for (int i = 0; i < Valores.Colunas; ++i) {
          if (i) linha += '\t';
          AcrescentaValor(linha, Valores.Valor(i), Valores.Nulo(i), binarias[i]);
        }
        linha += '\n';
        escreveTudoArquivo(Saida, linha);
        ++linhas;
      });
  return linhas;
}

namespace {

// A stored column and the most it holds (0: no length of its own, a number or
// a date): characters of a text, and bytes, of a binary string or of a text
// kept in UTF-8.
struct ColunaArquivo {
  ColunaLida Coluna;
  qint64 Caracteres = 0, Bytes = 0;
  enum { Outra, Data, Numero } Tipo = Outra;  // Data: a date, or a date and time
};

// The table's stored columns (generated ones are computed by the server).
QList<ColunaArquivo> colunasDaTabelaArquivo(TZConnection& Conexao, const QString& Tabela) {
  TZQuery q(&Conexao);
  q.SQL.SetText(QStringLiteral(
      "select column_name, data_type in ('binary','varbinary','tinyblob','blob','mediumblob','longblob','bit'), "
      "ifnull(character_maximum_length,0), ifnull(character_octet_length,0), ifnull(character_set_name,''), "
      "case when data_type in ('date','datetime','timestamp') then 1 when data_type in ('tinyint','smallint',"
      "'mediumint','int','bigint','decimal','float','double') then 2 else 0 end "
      "from information_schema.columns where table_schema=database() and table_name=:tabela "
      "and extra not like '%GENERATED%' order by ordinal_position"));
  q.ParamByName(QStringLiteral("tabela"))->SetAsString(Tabela);
  q.Open();
  QList<ColunaArquivo> r;
  for (q.First(); !q.Eof(); q.Next()) {
    const bool binaria = q.Fields(1)->AsInteger() != 0;
    const bool utf8 = q.Fields(4)->AsString().startsWith(QLatin1String("utf8"), Qt::CaseInsensitive);
    r.append({{q.Fields(0)->AsString(), binaria},
              binaria ? 0 : q.Fields(2)->AsLargeInt(),
              binaria || utf8 ? q.Fields(3)->AsLargeInt() : 0,
              q.Fields(5)->AsInteger() == 1   ? ColunaArquivo::Data
              : q.Fields(5)->AsInteger() == 2 ? ColunaArquivo::Numero
                                              : ColunaArquivo::Outra});
  }
  return r;
}

// Whether a value read from the file is longer than its column holds: told
// before it is sent, as the server tells it, since a value beyond the server's
// packet would end the connection instead.
void confereTamanhoArquivo(TZConnection& Conexao, const QString& Tabela, const ColunaArquivo& Coluna,
                           const QByteArray& Valor, qint64 Linha) {
  bool longo = Coluna.Bytes > 0 && Valor.size() > Coluna.Bytes;
  if (!longo && Coluna.Caracteres > 0 && Valor.size() > Coluna.Caracteres) {
    qint64 caracteres = 0;  // UTF-8: every byte that does not continue a character
    for (const char b : Valor) caracteres += (uchar(b) & 0xC0) != 0x80;
    longo = caracteres > Coluna.Caracteres;
  }
  if (longo)
    throw EDatabaseError::fromServer(1406, QStringLiteral("Data too long for column `%1`.`%2`.`%3` at row %4")
                                               .arg(Conexao.Database(), Tabela, Coluna.Coluna.Nome)
                                               .arg(Linha));
  // A number as the file writes it ("-12", "1234.5678", "1.5e-07"): the server
  // would store 0, or the digits before a letter, in place of another text.
  if (Coluna.Tipo == ColunaArquivo::Numero) {
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(?:\\.\\d+)?(?:[eE][-+]?\\d+)?$"));
    const QString texto = QString::fromUtf8(Valor);
    if (!numero.match(texto).hasMatch())
      throw EDatabaseError::fromServer(1366, QStringLiteral("Incorrect value: '%1' for column `%2`.`%3`.`%4` at row %5")
                                                 .arg(texto, Conexao.Database(), Tabela, Coluna.Coluna.Nome)
                                                 .arg(Linha));
    return;
  }
  // A date as the file writes it ("2026-02-28", "2026-02-28 10:00:00"), a day that
  // exists or one the table keeps with zeros: the server would store another day,
  // or none, in its place.
  if (Coluna.Tipo != ColunaArquivo::Data) return;
  static const QRegularExpression forma(
      QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?: (\\d{2}):(\\d{2}):(\\d{2})(?:\\.\\d{1,6})?)?$"));
  const QString texto = QString::fromUtf8(Valor);
  const QRegularExpressionMatch m = forma.match(texto);
  const auto n = [&](int i) { return m.captured(i).toInt(); };
  const bool data = m.hasMatch() && (QDate::isValid(n(1), n(2), n(3)) || (n(2) <= 12 && (n(2) == 0 || n(3) == 0)));
  const bool hora = !m.hasMatch() || m.captured(4).isEmpty() || (n(4) < 24 && n(5) < 60 && n(6) < 60);
  if (!data || !hora)
    throw EDatabaseError::fromServer(1292, QStringLiteral("Incorrect datetime value: '%1' for column `%2`.`%3`.`%4` at row %5")
                                               .arg(texto, Conexao.Database(), Tabela, Coluna.Coluna.Nome)
                                               .arg(Linha));
}

// The lines of the device, read in blocks, each byte looked at once: the search
// for the end of a line goes on where the last block's stopped. A line ends at a
// line feed, a carriage return and line feed (a file that went through Windows)
// or a carriage return alone (an old Mac editor): a value never holds either of
// them as itself, the writer escapes both. A line longer than any row of a real
// table raises, naming it.
struct LeitorLinhasArquivo {
  QIODevice& Entrada;
  QString Tabela;
  QByteArray buf;
  qsizetype pos = 0;
  qsizetype procura = 0;  // where the search for the line's end goes on
  bool fim = false;
  qint64 linha = 0;
  // The first line end at or after De, -1 when the buffer holds none.
  qsizetype fimDeLinha(qsizetype De) const {
    const char* d = buf.constData();
    for (qsizetype i = De; i < buf.size(); ++i)
      if (d[i] == '\n' || d[i] == '\r') return i;
    return -1;
  }
  bool proxima(QByteArray* Linha) {
    ++linha;
    for (;;) {
      const qsizetype nl = fimDeLinha(qMax(procura, pos));
      // A carriage return that ends the buffer may be the first half of a CR LF:
      // the next block tells, unless the device has nothing more.
      if (nl >= 0 && (buf[nl] == '\n' || nl + 1 < buf.size() || fim)) {
        *Linha = buf.mid(pos, nl - pos);
        pos = procura = nl + (buf[nl] == '\r' && nl + 1 < buf.size() && buf[nl + 1] == '\n' ? 2 : 1);
        return true;
      }
      procura = nl >= 0 ? nl : buf.size();
      if (buf.size() - pos > MaiorLinhaArquivoTabela)
        throw EKvErro(QStringLiteral("Arquivo de dados da tabela %1, linha %2: linha longa demais (mais de %3 MB), "
                                     "o arquivo não é um arquivo de dados do sistema")
                          .arg(Tabela)
                          .arg(linha)
                          .arg(MaiorLinhaArquivoTabela >> 20));
      if (fim) {
        if (pos >= buf.size()) return false;
        *Linha = buf.mid(pos);
        pos = procura = buf.size();
        return true;
      }
      if (pos > 0 && pos >= buf.size() / 2) {
        buf.remove(0, pos);
        procura -= pos;
        pos = 0;
      }
      char bloco[65536];
      const qint64 n = Entrada.read(bloco, sizeof bloco);
      if (n < 0)
        throw EKvErro(QStringLiteral("Não foi possível ler o arquivo de dados da tabela %1: %2")
                          .arg(Tabela, Entrada.errorString()));
      if (n == 0)
        fim = true;
      else
        buf.append(bloco, n);
    }
  }
};

[[noreturn]] void linhaRuimArquivo(const QString& Tabela, qint64 Linha, const QString& Motivo) {
  throw EKvErro(QStringLiteral("Arquivo de dados da tabela %1, linha %2: %3").arg(Tabela).arg(Linha).arg(Motivo));
}

}  // namespace

namespace {

// Whether a header field could name a column of the program's tables: letters,
// digits and underscores, as every one of them is named. A field with a blank, a
// line end or any other character is a damaged header, whatever the table has.
bool nomeDeColunaArquivo(const QString& Nome) {
  if (Nome.isEmpty() || Nome.size() > 64) return false;
  for (const QChar c : Nome)
    if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$'))
      return false;
  return true;
}

// The file's rows into Destino (Tabela itself or an empty copy of it), the
// columns and the messages Tabela's, in one transaction. Every field of the
// header names a column of the table, or is one the table does not have, which
// Sem decides of; one that no column could be named ("nome " with a blank) is
// refused, naming it, since its values would be lost while the rest came in.
qint64 gravaArquivoEm(TZConnection& Conexao, const QString& Tabela, const QString& Destino, QIODevice& Entrada,
                      ColunaSemLugar Sem, QStringList* Fora) {
  const QList<ColunaArquivo> daTabela = colunasDaTabelaArquivo(Conexao, Tabela);
  if (daTabela.isEmpty()) throw EKvErro(QStringLiteral("A tabela %1 não existe no banco de dados").arg(Tabela));
  LeitorLinhasArquivo leitor{Entrada, Tabela};
  QByteArray texto;
  // The header: the column each field of a line fills, in its order (-1: a
  // field left out, its name in deixadas).
  if (!leitor.proxima(&texto)) linhaRuimArquivo(Tabela, 1, QStringLiteral("arquivo vazio"));
  if (texto.startsWith("\xEF\xBB\xBF")) texto.remove(0, 3);  // the mark a text editor writes first
  QList<int> destino;
  QList<ColunaLida> colunas;
  QList<ColunaArquivo> limites;
  QStringList deixadas, nomes;
  for (const QByteArray& campo : texto.split('\t')) {
    ValorLote nome;
    if (!LeValor(campo, false, &nome) || !nome) linhaRuimArquivo(Tabela, 1, QStringLiteral("cabeçalho inválido"));
    const QString n = QString::fromUtf8(*nome);
    for (const QString& visto : nomes)
      if (visto.compare(n, Qt::CaseInsensitive) == 0) linhaRuimArquivo(Tabela, 1, QStringLiteral("coluna repetida: ") + n);
    nomes << n;
    int achada = -1;
    for (qsizetype i = 0; i < daTabela.size(); ++i)
      if (daTabela[i].Coluna.Nome.compare(n, Qt::CaseInsensitive) == 0) achada = int(i);
    if (achada < 0) {
      if (Sem == ColunaSemLugar::Recusa || !nomeDeColunaArquivo(n))
        linhaRuimArquivo(Tabela, 1, QStringLiteral("a coluna [%1] do cabeçalho não existe na tabela").arg(n));
      destino << -1;
      deixadas << n;
      continue;
    }
    destino << int(colunas.size());
    colunas << daTabela[achada].Coluna;
    limites << daTabela[achada];
  }
  if (colunas.isEmpty()) linhaRuimArquivo(Tabela, 1, QStringLiteral("nenhuma coluna da tabela no cabeçalho"));

  Conexao.StartTransaction();
  try {
    TInsercaoEmLote insere(Conexao, Destino, colunas);
    QByteArray valor;
    qint64 numero = 1;
    while (leitor.proxima(&texto)) {
      ++numero;
      const qsizetype campos = texto.count('\t') + 1;
      if (campos != destino.size())
        linhaRuimArquivo(Tabela, numero,
                         QStringLiteral("%1 campos, o cabeçalho tem %2").arg(campos).arg(destino.size()));
      // The fields in the header's order, which is the order of the columns filled.
      qsizetype inicio = 0;
      int fora = 0;
      for (qsizetype i = 0; i < campos; ++i) {
        qsizetype fim = texto.indexOf('\t', inicio);
        if (fim < 0) fim = texto.size();
        const QByteArrayView campo = QByteArrayView(texto).sliced(inicio, fim - inicio);
        inicio = fim + 1;
        bool nulo = false;
        if (destino[i] < 0) {
          // A column left out is read all the same: a damaged value is a damaged
          // file, and a value given is one the table cannot keep.
          const QString& nome = deixadas[fora++];
          if (!LeValorEm(campo, false, valor, &nulo))
            linhaRuimArquivo(Tabela, numero, QStringLiteral("valor inválido na coluna ") + nome);
          if (!nulo && Sem == ColunaSemLugar::RecusaComValor)
            linhaRuimArquivo(Tabela, numero,
                             QStringLiteral("a coluna [%1] não existe na tabela e traz valores, que seriam perdidos "
                                            "(o arquivo vem de uma versão do programa que tem essa coluna)")
                                 .arg(nome));
          continue;
        }
        const ColunaLida& coluna = colunas[destino[i]];
        if (!LeValorEm(campo, coluna.Binaria, valor, &nulo))
          linhaRuimArquivo(Tabela, numero, QStringLiteral("valor inválido na coluna ") + coluna.Nome);
        if (!nulo) confereTamanhoArquivo(Conexao, Tabela, limites[destino[i]], valor, numero - 1);
        insere.AdicionaCampo(valor, nulo);
      }
    }
    insere.Conclui();
    Conexao.Commit();
    if (Fora) *Fora = deixadas;
    return insere.Gravadas();
  } catch (...) {
    Conexao.Rollback();
    throw;
  }
}

bool tabelaVaziaArquivo(TZConnection& Conexao, const QString& Tabela) {
  TZQuery q(&Conexao);
  q.SQL.SetText(QStringLiteral("select 1 from ") + IdentificadorSql(Tabela) + QStringLiteral(" limit 1"));
  q.Open();
  return q.Eof();
}

}  // namespace

qint64 SubstituiTabela(TZConnection& Conexao, const QString& Tabela, QIODevice& Entrada, ColunaSemLugar Sem,
                       QStringList* Fora) {
  if (tabelaVaziaArquivo(Conexao, Tabela)) return gravaArquivoEm(Conexao, Tabela, Tabela, Entrada, Sem, Fora);
  // The table's rows give way only to a file read whole and found sound: the
  // file goes into a scratch copy of this connection first, then the rows are
  // replaced by the copy's in one transaction. A table of an engine without
  // transactions is so never left emptied by a file that fails on its way.
  const QString copia = QStringLiteral("kvarq_") + Tabela.left(58);
  const QString c = IdentificadorSql(copia), t = IdentificadorSql(Tabela);
  Conexao.ExecuteDirect(QStringLiteral("drop temporary table if exists ") + c);
  Conexao.ExecuteDirect(QStringLiteral("create temporary table ") + c + QStringLiteral(" like ") + t);
  struct Descarta {
    TZConnection& conexao;
    QString copia;
    ~Descarta() {
      try {
        conexao.ExecuteDirect(QStringLiteral("drop temporary table if exists ") + copia);
      } catch (...) {
        // Gone with the connection.
      }
    }
  } descarta{Conexao, c};
  qint64 gravadas = 0;
  try {
    gravadas = gravaArquivoEm(Conexao, Tabela, copia, Entrada, Sem, Fora);
  } catch (const EDatabaseError& e) {
    // The server names the copy: the message names the table, as without one.
    throw EDatabaseError(e.kind(), e.code(), QString(e.Message()).replace(copia, Tabela));
  }
  QStringList nomes;
  for (const ColunaArquivo& col : colunasDaTabelaArquivo(Conexao, Tabela)) nomes << IdentificadorSql(col.Coluna.Nome);
  const QString lista = nomes.join(u',');
  Conexao.StartTransaction();
  try {
    Conexao.ExecuteDirect(QStringLiteral("delete from ") + t);
    Conexao.ExecuteDirect(QStringLiteral("insert into ") + t + u'(' + lista + QStringLiteral(") select ") + lista +
                          QStringLiteral(" from ") + c);
    Conexao.Commit();
  } catch (...) {
    Conexao.Rollback();
    throw;
  }
  return gravadas;
}

qint64 CarregaCopiaTabela(TZConnection& Conexao, const QString& Tabela, const QString& Copia, QIODevice& Entrada,
                          ColunaSemLugar Sem, QStringList* Fora) {
  return gravaArquivoEm(Conexao, Tabela, Copia, Entrada, Sem, Fora);
}

}  // namespace kv::arquivotabela
