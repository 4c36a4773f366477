#include "db/KvSigilo.h"
#include "platform/KvGravaArquivo.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "common/core/KvCifra.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "platform/KvBancoErro.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"

bool CampoSigiloso(const QString& nomeCampo) {
  const QString n = nomeCampo.trimmed().toLower();
  static const char* const marcas[] = {"senha", "pass", "csc", "token", "secret"};
  for (const char* m : marcas)
    if (n.contains(QLatin1String(m))) return true;
  return false;
}

namespace {

// Length of the SQL literal or bare value that starts at i (quoted with ' or ",
// with doubled quotes and backslash escapes; a bare value runs to a blank, comma,
// parenthesis or semicolon).
int tamanhoValor(const QString& s, int i) {
  if (i >= s.size()) return 0;
  const QChar q = s[i];
  if (q == u'\'' || q == u'"') {
    int j = i + 1;
    while (j < s.size()) {
      if (s[j] == u'\\') {
        j += 2;
        continue;
      }
      if (s[j] == q) {
        if (j + 1 < s.size() && s[j + 1] == q) {
          j += 2;
          continue;
        }
        return j + 1 - i;
      }
      ++j;
    }
    return s.size() - i;
  }
  int j = i;
  while (j < s.size() && !s[j].isSpace() && s[j] != u',' && s[j] != u')' && s[j] != u'(' && s[j] != u';') ++j;
  return j - i;
}

// Splits the text at top-level commas (outside quotes and parentheses), keeping
// each piece's start offset.
QList<QPair<int, int>> partesLista(const QString& s, int ini, int fim) {
  QList<QPair<int, int>> r;
  int nivel = 0, comeco = ini;
  for (int i = ini; i < fim; ++i) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
      i += tamanhoValor(s, i) - 1;
      continue;
    }
    if (c == u'(') ++nivel;
    else if (c == u')') --nivel;
    else if (c == u',' && nivel == 0) {
      r.append({comeco, i});
      comeco = i + 1;
    }
  }
  r.append({comeco, fim});
  return r;
}

int fechaParenteses(const QString& s, int abre) {
  int nivel = 0;
  for (int i = abre; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
      i += tamanhoValor(s, i) - 1;
      continue;
    }
    if (c == u'(') ++nivel;
    else if (c == u')' && --nivel == 0) return i;
  }
  return -1;
}

// Length of the value that starts at i when it may be more than one token: a
// parenthesised list ("in (...)") or a function call ("concat(...)") runs to its
// closing parenthesis.
int tamanhoExpressao(const QString& s, int i) {
  if (i < s.size() && s[i] == u'(') {
    const int f = fechaParenteses(s, i);
    return (f < 0 ? s.size() : f + 1) - i;
  }
  const int n = tamanhoValor(s, i);
  if (n > 0 && s[i] != u'\'' && s[i] != u'"' && i + n < s.size() && s[i + n] == u'(') {
    const int f = fechaParenteses(s, i + n);
    return (f < 0 ? s.size() : f + 1) - i;
  }
  return n;
}

struct Troca {
  int inicio, tamanho;
};

// The head of an insert or replace, up to the table's name.
const QString& cabecaInsercao() {
  static const QString s = QStringLiteral(
      R"((?i)\b(?:insert|replace)\s++(?:(?:low_priority|delayed|high_priority|ignore)\s++)*+(?:into\s++)?+[^\s(]++)");
  return s;
}

// The quoted values of a statement, and whether a name outside them (bare or
// between backquotes) is a secret column's.
struct Literais {
  QList<Troca> valores;
  bool nomeiaSigiloso = false;
};
Literais leLiterais(const QString& s) {
  Literais r;
  for (int i = 0; i < s.size();) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
      const int tam = tamanhoValor(s, i);
      r.valores.append({i, tam});
      i += tam;
    } else if (c == u'`') {
      const int f = s.indexOf(u'`', i + 1);
      const int fim = f < 0 ? s.size() : f;
      r.nomeiaSigiloso = r.nomeiaSigiloso || CampoSigiloso(s.mid(i + 1, fim - i - 1));
      i = fim + 1;
    } else if (c.isLetter() || c == u'_') {
      int j = i + 1;
      while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$')) ++j;
      r.nomeiaSigiloso = r.nomeiaSigiloso || CampoSigiloso(s.mid(i, j - i));
      i = j;
    } else {
      ++i;
    }
  }
  return r;
}

// An insert or replace without a column list: which value goes to which column
// cannot be read from the text.
bool insercaoSemColunas(const QString& s) {
  static const QRegularExpression semColunas(cabecaInsercao() + QStringLiteral(R"(\s++(?!\(|set\b))"));
  return semColunas.match(s).hasMatch();
}

QString redige(const QString& sql, bool todosLiterais, QStringList* segredos) {
  QList<Troca> trocas;
  // name = value / name like value / name <> value / name in (...)
  static const QRegularExpression atribuicao(
      QStringLiteral(R"((?i)([A-Za-z_][A-Za-z0-9_]*)[`"]?\s*(=|<>|!=|\blike\b|\bin\b)\s*)"));
  auto it = atribuicao.globalMatch(sql);
  while (it.hasNext()) {
    const auto m = it.next();
    if (!CampoSigiloso(m.captured(1))) continue;
    const int ini = m.capturedEnd(0);
    const int tam = tamanhoExpressao(sql, ini);
    if (tam > 0) trocas.append({ini, tam});
  }
  // insert (or replace) into t (a,b) values (x,y), (z,w) ...
  static const QRegularExpression insercao(cabecaInsercao() + QStringLiteral(R"(\s*+\()"));
  auto ins = insercao.globalMatch(sql);
  while (ins.hasNext()) {
    const auto m = ins.next();
    const int abreCampos = m.capturedEnd(0) - 1;
    const int fechaCampos = fechaParenteses(sql, abreCampos);
    if (fechaCampos < 0) continue;
    const auto campos = partesLista(sql, abreCampos + 1, fechaCampos);
    static const QRegularExpression valores(QStringLiteral(R"((?i)\G\s*values?\s*\()"));
    static const QRegularExpression outraLinha(QStringLiteral(R"(\G\s*,\s*\()"));
    auto mv = valores.match(sql, fechaCampos + 1);
    while (mv.hasMatch()) {
      const int abreValores = mv.capturedEnd(0) - 1;
      const int fechaValores = fechaParenteses(sql, abreValores);
      if (fechaValores < 0) break;
      const auto vals = partesLista(sql, abreValores + 1, fechaValores);
      for (int k = 0; k < campos.size() && k < vals.size(); ++k) {
        QString nome = sql.mid(campos[k].first, campos[k].second - campos[k].first).trimmed();
        nome.remove(u'`');
        if (!CampoSigiloso(nome)) continue;
        int a = vals[k].first, b = vals[k].second;
        while (a < b && sql[a].isSpace()) ++a;
        while (b > a && sql[b - 1].isSpace()) --b;
        if (b > a) trocas.append({a, b - a});
      }
      mv = outraLinha.match(sql, fechaValores + 1);
    }
  }
  // A statement that names a secret column anywhere (or cannot tell its columns
  // apart) keeps none of its quoted values: its shape may hide where the secret is.
  if (todosLiterais) {
    const Literais l = leLiterais(sql);
    if (l.nomeiaSigiloso || insercaoSemColunas(sql)) trocas << l.valores;
  }
  if (trocas.isEmpty()) return sql;
  QStringList achados;
  for (const Troca& t : trocas) {
    QString valor = sql.mid(t.inicio, t.tamanho);
    if (valor.size() >= 2 && (valor.front() == u'\'' || valor.front() == u'"')) valor = valor.mid(1, valor.size() - 2);
    if (!valor.isEmpty()) achados << valor;
  }
  if (segredos) *segredos << achados;
  // Overlapping pieces (a literal inside a masked list) become one.
  std::sort(trocas.begin(), trocas.end(), [](const Troca& x, const Troca& y) { return x.inicio < y.inicio; });
  QList<Troca> unidas;
  for (const Troca& t : trocas) {
    if (!unidas.isEmpty() && t.inicio < unidas.back().inicio + unidas.back().tamanho)
      unidas.back().tamanho = std::max(unidas.back().tamanho, t.inicio + t.tamanho - unidas.back().inicio);
    else unidas.append(t);
  }
  QString r = sql;
  for (auto t = unidas.crbegin(); t != unidas.crend(); ++t) r.replace(t->inicio, t->tamanho, QStringLiteral("'***'"));
  return r;
}

}  // namespace

QString RedigeSql(const QString& sql, QString* erro) {
  QStringList segredos;
  const QString r = redige(sql, true, &segredos);
  if (erro) {
    *erro = redige(*erro, false, nullptr);
    // The server's "near '...'" quotes the statement from the fault on, cut at its
    // own length: a secret may stand in it only in part.
    if (!segredos.isEmpty()) {
      static const QRegularExpression perto(QStringLiteral(R"((?s)(near ').*(' at line \d+))"));
      erro->replace(perto, QStringLiteral("\\1***\\2"));
    }
    // Very short values would blot out unrelated text; the pattern above already
    // covers them where the error quotes the assignment.
    for (const QString& s : segredos)
      if (s.size() >= 3) erro->replace(s, QStringLiteral("***"));
  }
  return r;
}

// ---- The shop's secret store

namespace {

const QString PrefixoLoja = QStringLiteral("KV2:");
const QString PrefixoEmbrulho = QStringLiteral("KVL:");

struct ChaveLojaEmMemoria {
  QString conexao;  // host, port, database, login and password it was opened with
  QByteArray chave;
};
ChaveLojaEmMemoria& emMemoria() {
  static ChaveLojaEmMemoria c;
  return c;
}

QString identidade(const TZConnection& c) {
  return c.HostName() + u'\x1f' + QString::number(c.Port()) + u'\x1f' + c.Database() + u'\x1f' + c.User() + u'\x1f' +
         c.Password();
}

// Made on first use; looked for first, so that no statement that ends a
// transaction runs once it is there.
void criaTabela(TZConnection* c) {
  TZQuery q(c);
  q.SQL.SetText(
      QStringLiteral("select count(*) as n from information_schema.tables where table_schema=database() "
                     "and table_name='chaveloja'"));
  q.Open();
  if (q.FieldByName(QStringLiteral("n"))->AsString() != u"0") return;
  q.Close();
  q.SQL.SetText(QStringLiteral(
      "create table if not exists chaveloja (recno int not null auto_increment primary key, login varchar(100) not "
      "null, sal varchar(64) not null, chave text not null, unique key login (login)) default charset=utf8mb4"));
  q.ExecSQL();
}

// The wrapped key of a login: its salt (base64) and the wrapped text; false when none.
bool leEmbrulho(TZConnection* c, const QString& login, QString& sal, QString& embrulho) {
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral("select sal,chave from chaveloja where login=:l"));
  q.ParamByName(QStringLiteral("l"))->SetAsString(login);
  q.Open();
  if (q.IsEmpty()) return false;
  sal = q.FieldByName(QStringLiteral("sal"))->AsString();
  embrulho = q.FieldByName(QStringLiteral("chave"))->AsString();
  return true;
}

void gravaEmbrulho(TZConnection* c, const QString& login, const QString& senha, const QByteArray& chave) {
  const QByteArray sal = ChaveAleatoria().left(16);
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral("insert ignore into chaveloja (login,sal,chave) values (:l,:s,:c)"));
  q.ParamByName(QStringLiteral("l"))->SetAsString(login);
  q.ParamByName(QStringLiteral("s"))->SetAsString(QString::fromLatin1(sal.toBase64()));
  q.ParamByName(QStringLiteral("c"))
      ->SetAsString(CifraComChave(QString::fromLatin1(chave.toBase64()), DerivaChave(login + u'\x1f' + senha, sal),
                                  PrefixoEmbrulho));
  q.ExecSQL();
}

QByteArray desembrulha(const QString& login, const QString& senha, const QString& sal, const QString& embrulho) {
  bool ok = false;
  const QByteArray chave = DerivaChave(login + u'\x1f' + senha, QByteArray::fromBase64(sal.toLatin1()));
  const QString b64 = DecifraComChave(embrulho, chave, PrefixoEmbrulho, &ok);
  return ok ? QByteArray::fromBase64(b64.toLatin1()) : QByteArray();
}

QByteArray chaveLoja(TZConnection* c) {
  if (!c) throw EKvErro(QStringLiteral("Sem conexão com o banco de dados da loja !!!"));
  ChaveLojaEmMemoria& m = emMemoria();
  const QString id = identidade(*c);
  if (m.conexao == id && !m.chave.isEmpty()) return m.chave;
  criaTabela(c);
  QString sal, embrulho;
  if (!leEmbrulho(c, c->User(), sal, embrulho)) {
    TZQuery q(c);
    q.SQL.SetText(QStringLiteral("select count(*) as n from chaveloja"));
    q.Open();
    if (q.FieldByName(QStringLiteral("n"))->AsString() != u"0")
      throw EKvErro(QStringLiteral("A chave da loja não foi liberada para o login MySQL [") + c->User() +
                    QStringLiteral("]: configure o acesso deste micro numa estação que já lê os segredos !!!"));
    gravaEmbrulho(c, c->User(), c->Password(), ChaveAleatoria());
    // Two workstations making it at once: the row that stayed is the key.
    if (!leEmbrulho(c, c->User(), sal, embrulho)) throw EKvErro(QStringLiteral("A chave da loja não foi gravada !!!"));
  }
  const QByteArray chave = desembrulha(c->User(), c->Password(), sal, embrulho);
  if (chave.size() != 32)
    throw EKvErro(QStringLiteral("A chave da loja não confere com a senha do login MySQL [") + c->User() +
                  QStringLiteral("] !!!"));
  m.conexao = id;
  m.chave = chave;
  return chave;
}

}  // namespace

QString ProtegeSegredo(TZConnection* Rede, const QString& Texto) {
  return CifraComChave(Texto, chaveLoja(Rede), PrefixoLoja);
}

QString LeSegredo(TZConnection* Rede, const QString& Armazenado, bool* Ok) {
  if (!Armazenado.startsWith(PrefixoLoja)) return DesprotegeTexto(Armazenado, ArquivoChaveCredenciais(), Ok);
  try {
    return DecifraComChave(Armazenado, chaveLoja(Rede), PrefixoLoja, Ok);
  } catch (const EKvErro&) {
    if (Ok) *Ok = false;
    return QString();
  }
}

void AcrescentaLoginChaveLoja(TZConnection* Rede, const QString& Login, const QString& Senha) {
  const QByteArray chave = chaveLoja(Rede);
  TZConnection* c = Rede;
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral("delete from chaveloja where login=:l"));
  q.ParamByName(QStringLiteral("l"))->SetAsString(Login);
  if (Login != c->User()) q.ExecSQL();
  gravaEmbrulho(c, Login, Senha, chave);
}

void EsqueceChaveLoja() {
  ChaveLojaEmMemoria& m = emMemoria();
  if (!m.chave.isEmpty()) m.chave.fill('\0');
  m = {};
}

namespace {

// The secret columns of the shared database that the screens keep sealed under
// the shop key.
struct ColunaSecreta {
  const char* Tabela;
  const char* Coluna;
};
const ColunaSecreta SegredosDaLoja[] = {
    {"empresa", "nfcecsc"},          {"empresa", "farmaciasenha"},     {"configfiscal", "senha"},
    {"configgeral", "senha"},        {"configcalimo", "ftpsenhacliente"}, {"configcalimo", "ftpsenhafinanceiro"},
    {"configcalimo", "pop3senha"},   {"configcalimo", "smtpsenha"},    {"configcalimo", "ftpsenha"},
    {"vendedor", "emailsenha"},      {"vendedor", "senharede"},        {"vendedor", "farmaciasenha"},
};
// Those of this workstation's settings row.
const char* const SegredosDaEstacao[] = {"senhaprovedor", "senhaftp"};

// Seals the values of one column on c that are neither empty nor sealed yet, under
// the shop key read on the shared connection rede. A sealed value longer than the
// column holds stays as it was (the server would cut it).
void selaColunaAntiga(TZConnection* c, TZConnection* rede, const QString& tabela, const QString& coluna,
                      SelagemSegredos& r) {
  if (!kvschema::NomeSimples(tabela) || !kvschema::TemColuna(c, tabela, coluna)) return;
  const qint64 maximo =
      kvschema::Valor(c, QStringLiteral("select coalesce(character_maximum_length,0) from information_schema.columns "
                                        "where table_schema=database() and table_name='%1' and column_name='%2'")
                             .arg(tabela, coluna))
          .toLongLong();
  QList<QPair<QString, QString>> antigos;  // recno, stored value
  {
    TZQuery q(c);
    q.SQL.SetText(QStringLiteral("select recno,%2 from %1 where %2<>'' and %2 not like 'KV2:%'").arg(tabela, coluna));
    q.SetParamCheck(false);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) antigos.append({q.Fields(0)->AsString(), q.Fields(1)->AsString()});
  }
  for (const auto& [recno, guardado] : antigos) {
    bool ok = true;
    const QString claro = DesprotegeTexto(guardado, ArquivoChaveCredenciais(), &ok);
    if (!ok) {
      ++r.DeOutraPasta;
      continue;
    }
    const QString selado = ProtegeSegredo(rede, claro);
    if (maximo > 0 && selado.size() > maximo) {
      GravaLog(QStringLiteral("Segredos"), tabela + u'.' + coluna + QStringLiteral(" (recno ") + recno +
                                               QStringLiteral(") não cabe selado na coluna"));
      continue;
    }
    TZQuery u(c);
    u.SQL.SetText(QStringLiteral("update %1 set %2=:novo where recno=:recno and %2=:antigo").arg(tabela, coluna));
    u.ParamByName(QStringLiteral("novo"))->SetAsString(selado);
    u.ParamByName(QStringLiteral("recno"))->SetAsString(recno);
    u.ParamByName(QStringLiteral("antigo"))->SetAsString(guardado);
    u.ExecSQL();
    ++r.Selados;
  }
}

}  // namespace

SelagemSegredos SelaSegredosAntigos(TZConnection* Rede, TZConnection* Local, const QString& TabelaConfig) {
  SelagemSegredos r;
  if (!Rede) return r;
  try {
    for (const ColunaSecreta& s : SegredosDaLoja)
      selaColunaAntiga(Rede, Rede, QString::fromLatin1(s.Tabela), QString::fromLatin1(s.Coluna), r);
    if (Local && !TabelaConfig.isEmpty())
      for (const char* coluna : SegredosDaEstacao)
        selaColunaAntiga(Local, Rede, TabelaConfig, QString::fromLatin1(coluna), r);
  } catch (const EKvErro& e) {
    GravaLog(QStringLiteral("Segredos"), QStringLiteral("Segredos antigos não selados: ") + e.mensagem());
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Segredos"), QStringLiteral("Segredos antigos não selados: ") + e.Message());
  }
  if (r.Selados > 0 || r.DeOutraPasta > 0)
    GravaLog(QStringLiteral("Segredos"),
             QStringLiteral("%1 segredo(s) selado(s) com a chave da loja; %2 de outra pasta do programa fica(m) para "
                            "a estruturação dela")
                 .arg(r.Selados)
                 .arg(r.DeOutraPasta));
  return r;
}

void AvisaLoginSemSenha(const TZConnection* Rede) {
  if (!Rede || !Rede->Password().isEmpty()) return;
  const TZConnection& c = *Rede;
  const QString quem = c.User() + u'@' + c.HostName() + u':' + QString::number(c.Port()) + u'/' + c.Database();
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\kvsql.semsenha"));
  QFile lido(arquivo);
  if (lido.open(QIODevice::ReadOnly) && QString::fromUtf8(lido.readAll()).trimmed() == quem) return;
  lido.close();
  // The mark that the warning was given for this login; one not written is told
  // with the warning, which then comes back at the next start.
  const QString falha = FalhaAoGravarArquivo(arquivo, quem.toUtf8() + '\n');
  MostraMensagem(
      QStringLiteral("O banco de dados da loja está sendo acessado pelo login MySQL [") + c.User() +
          QStringLiteral("] sem senha. Os segredos da loja (senhas, CSC da NFC-e, senha do certificado) "
                         "são protegidos pela senha desse login: sem ela, qualquer cópia do banco de dados "
                         "os revela. Use um login com senha (Configuração de Localização dos Dados) assim "
                         "que possível.") +
          (falha.isEmpty() ? QString() : QStringLiteral("\n\nEste aviso voltará a aparecer: ") + falha + u'.'),
      QStringLiteral("Login sem senha"), QStringLiteral("OK"), 0, clYellow, 0, 0);
}
