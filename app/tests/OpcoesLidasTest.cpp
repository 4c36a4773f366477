// Every option the program reads is read from the store whose catalogue defines
// it: the network options (rede catalogue) from cfblob, the workstation's
// (local catalogue) from its own option table, a company's boxes from its row of
// empresa. The sources are scanned for the reads: the lookups with their key
// written in the call, the helpers and lambdas that hand their key on to a
// lookup (with the key in the call, or in the table a loop walks), and the
// lookups handed to another routine as a function. A lookup whose key the scan
// cannot follow fails the test, so a new way of reading is taught to it.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Catalogos.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Empresa is not a lookup of its own: chamadas gives it to a ConfigRedeAtiva call whose second
// argument names a company, and repassa hands it on to helpers that make such a call.
enum class Loja { Rede, Estacao, Empresa };

// The names are UTF-8 bytes ("estação"), so callers turn them into QString with fromUtf8;
// fromLatin1 would garble the accents in the messages and comparisons.
const char* nomeLoja(Loja l) {
  switch (l) {
    case Loja::Rede:
      return "rede";
    case Loja::Estacao:
      return "estação";
    case Loja::Empresa:
      return "empresa";
  }
  return "";
}

// A source without comments, each string literal replaced by "@n", n its index
// in Literais.
struct Fonte {
  // Line breaks inside block comments and raw strings are kept here, because linhaDe counts them
  // to report the line of a read.
  QString Texto;
  // Literals sit in source order, with escapes left as written. The numbers are local to one
  // Fonte, so a placeholder must be looked up in the list of the file it came from.
  QStringList Literais;
};

// One pass in which each branch consumes a whole token, so a quote inside a comment or a comment
// mark inside a string is not misread. For example f("a", "b") becomes f("@0", "@1"), with "a" and
// "b" in Literais. An unterminated token runs to the end of the text.
Fonte limpaFonte(const QString& t) {
  Fonte f;
  QString& out = f.Texto;
  out.reserve(t.size());
  const qsizetype n = t.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = t[i];
    if (c == u'/' && i + 1 < n && t[i + 1] == u'/') {
      // Stops on the line break rather than after it, so the next round copies the break and the
      // line count stays right.
      const qsizetype j = t.indexOf(u'\n', i);
      i = j < 0 ? n : j;
    } else if (c == u'/' && i + 1 < n && t[i + 1] == u'*') {
      // The search starts after the two opening characters, so the star of the opening mark cannot
      // also serve as the start of the closing one.
      qsizetype j = t.indexOf(QLatin1String("*/"), i + 2);
      j = j < 0 ? n : j + 2;
      const qsizetype linhas = QStringView(t).mid(i, j - i).count(u'\n');
      out += linhas ? QString(linhas, u'\n') : QStringLiteral(" ");
      i = j;
    } else if (c == u'"' && i > 0 && t[i - 1] == u'R' &&
               !(i > 1 && (t[i - 2].isLetterOrNumber() && t[i - 2] != u'u' && t[i - 2] != u'8' && t[i - 2] != u'L' &&
                           t[i - 2] != u'U'))) {
      // A raw string: R"delimiter( ... )delimiter".
      const qsizetype abre = t.indexOf(u'(', i);
      // The closing mark is rebuilt from the delimiter: for R"re(x)re" the text between quote and
      // bracket is re, so the end is )re" and a plain )" inside the string does not close it.
      const QString fim = u')' + t.mid(i + 1, abre - i - 1) + u'"';
      qsizetype j = t.indexOf(fim, abre);
      j = j < 0 ? n : j;
      // The line breaks of the raw string follow its placeholder, so the code after it keeps its
      // line number.
      out +=
          QStringLiteral("\"@%1\"").arg(f.Literais.size()) + QString(QStringView(t).mid(i, j - i).count(u'\n'), u'\n');
      f.Literais << t.mid(abre + 1, j - abre - 1);
      i = j + fim.size();
    } else if (c == u'"') {
      QString s;
      qsizetype j = i + 1;
      for (; j < n && t[j] != u'"'; ++j) {
        // A backslash is copied together with the character after it, so an escaped quote does not
        // end the string.
        if (t[j] == u'\\' && j + 1 < n) s += t[j++];
        s += t[j];
      }
      out += QStringLiteral("\"@%1\"").arg(f.Literais.size());
      f.Literais << s;
      i = j + 1;
    } else if (c == u'\'' && !(i > 0 && t[i - 1].isDigit())) {
      // A quote after a digit is a digit separator, as in 1'000, and does not get here. A
      // backslash moves two places, so '\'' is passed as one literal.
      qsizetype j = i + 1;
      while (j < n && t[j] != u'\'') j += t[j] == u'\\' ? 2 : 1;
      // The character itself is dropped: a bracket or a double quote in a character literal would
      // otherwise upset the bracket counts and the string matching that follow.
      out += QLatin1String("' '");
      i = j + 1;
    } else {
      out += c;
      ++i;
    }
  }
  return f;
}

// The position of the bracket closing the one at I.
qsizetype fecha(const QString& s, qsizetype i) {
  const QChar abre = s[i];
  const QChar fim = abre == u'(' ? u')' : abre == u'{' ? u'}' : u']';
  // Depth counts just the kind of bracket found at i, which must be an opening one. Cleaned text
  // is needed, since brackets within strings would count too. With no closing bracket the size of
  // the text is returned, so callers take the rest of it.
  int d = 0;
  for (qsizetype j = i; j < s.size(); ++j) {
    if (s[j] == abre) ++d;
    else if (s[j] == fim && --d == 0) return j;
  }
  return s.size();
}

// The arguments of a call (or the items of a braced list), split at the commas
// outside brackets.
QStringList argumentos(QStringView a) {
  QStringList r;
  QString atual;
  int d = 0;
  for (const QChar ch : a) {
    if (ch == u'(' || ch == u'[' || ch == u'{') ++d;
    else if (ch == u')' || ch == u']' || ch == u'}') --d;
    if (ch == u',' && d == 0) {
      r << atual;
      atual.clear();
    } else {
      atual += ch;
    }
  }
  // Blank input gives an empty list, but after a comma the last part counts even when blank: "a, "
  // gives two parts. Parts are not trimmed, so callers do that where it matters.
  if (!atual.trimmed().isEmpty() || !r.isEmpty()) r << atual;
  return r;
}

// Lines count from 1. The result matches the original file because limpaFonte keeps the line
// breaks of what it removes.
int linhaDe(const QString& s, qsizetype p) { return int(QStringView(s).left(p).count(u'\n')) + 1; }

// Matches an argument that is nothing but one literal, with an optional Qt wrapper, u prefix and
// _s or _L1 suffix; the captured number is its index in Literais. QStringLiteral("@3") gives 3,
// while "@3" + x does not match, because both ends are anchored.
const QRegularExpression& literal() {
  static const QRegularExpression r(QStringLiteral(
      R"re(^\s*(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|QString::fromUtf8|QString)?\s*\(?\s*u?"@(\d+)"(?:_s|_L1)?\s*\)?\s*$)re"));
  return r;
}

// The key text when the argument is one literal.
std::optional<QString> chaveLiteral(const QString& Arg, const QStringList& Literais) {
  const auto m = literal().match(Arg);
  if (!m.hasMatch()) return std::nullopt;
  return Literais.value(m.captured(1).toInt());
}

// The names in KV_OPCAO(...) of an argument.
QStringList opcoesDoMacro(const QString& Arg) {
  // One argument may hold several options: {KV_OPCAO(local3), KV_OPCAO(local4)} stays a single
  // argument, as argumentos does not split inside braces, and gives local3 and local4.
  static const QRegularExpression r(QStringLiteral(R"re(KV_OPCAO\((\w+)\))re"));
  QStringList l;
  for (auto it = r.globalMatch(Arg); it.hasNext();) l << it.next().captured(1);
  return l;
}

// Reduces a key expression to what it is built from: QString::fromLatin1(t.opcao) gives t.opcao,
// and QLatin1String(k.toLower()) gives k. The result is matched against parameter names, loop
// variables and member accesses.
QString desembrulha(QString e) {
  static const QRegularExpression envolve(
      QStringLiteral(
          R"re(^\s*(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|QString::fromUtf8|QString)\s*\((.*)\)\s*$)re"),
      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression conversoes(
      QStringLiteral(R"re(\.(toLower|toLatin1|toUtf8|constData|trimmed)\(\))re"));
  e = e.trimmed();
  // Takes off one wrapper per round, so nested ones such as QString(QLatin1String(k)) end as k.
  for (auto m = envolve.match(e); m.hasMatch(); m = envolve.match(e)) e = m.captured(1).trimmed();
  return e.remove(conversoes);
}

// The names a key expression starts from ("o.chave" gives o; "p ? A : B" both).
QStringList raizes(const QString& Expr) {
  const QString e = desembrulha(Expr);
  // Tested before the plain name, since "Lista == 1 ? P : R" must give P and R, the names that
  // carry keys, and not Lista, which its first word would give.
  static const QRegularExpression escolha(QStringLiteral(R"re(^[^?]*\?\s*(\w+)\s*:\s*(\w+)$)re"));
  if (const auto m = escolha.match(e); m.hasMatch()) return {m.captured(1), m.captured(2)};
  static const QRegularExpression nome(QStringLiteral(R"re(^(\w+))re"));
  if (const auto m = nome.match(e); m.hasMatch()) return {m.captured(1)};
  return {};
}

// Each parameter keeps its place, with an empty string where no name is found, because repassa
// turns an index in this list into an argument position. The default value is cut first, so "const
// char* P = nullptr" gives P.
QStringList parametros(const QString& Lista) {
  QStringList r;
  static const QRegularExpression padrao(QStringLiteral("=.*"), QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression ultimo(QStringLiteral(R"re((\w+)\s*$)re"));
  for (QString a : argumentos(Lista)) {
    a.remove(padrao);
    const auto m = ultimo.match(a.trimmed());
    r << (m.hasMatch() ? m.captured(1) : QString());
  }
  return r;
}

// A lookup: the store it reads and the arguments that carry keys. A member
// lookup is only called through an object ("x.Opcao(...)").
struct Leitor {
  Loja loja = Loja::Rede;
  // Counted from 0 and more than one when a helper takes several keys: obrigatorio(s, Lista, P, R)
  // passes P or R on, so its positions are 2 and 3.
  QList<int> posicoes{0};
  bool membro = false;
};
using Leitores = QHash<QString, Leitor>;
using Listas = QHash<QString, Loja>;  // lists of the keys that are on

// The lookups that all forwarding is traced back to: a helper becomes a reader because its body
// hands a parameter to one of these, to a list of listasBase, or to a reader already learnt from
// them.
const Leitores& leitoresBase() {
  static const Leitores l{{QStringLiteral("ConfigRedeAtiva"), {Loja::Rede}},
                          {QStringLiteral("ConfigLocalAtiva"), {Loja::Estacao}}};
  return l;
}
// A contains() on one of these lists counts as a read of the option asked for. Local names bound
// to them are added file by file in varreArquivo.
const Listas& listasBase() {
  static const Listas l{{QStringLiteral("ListaConfigRede"), Loja::Rede},
                        {QStringLiteral("ListaConfigLocal"), Loja::Estacao},
                        {QStringLiteral("OpcoesRede"), Loja::Rede},
                        {QStringLiteral("OpcoesLocais"), Loja::Estacao}};
  return l;
}

// The key arguments are raw text of the cleaned source, in the order of the reader's positions;
// resolving them to names is left to varreArquivo.
struct Chamada {
  qsizetype pos = 0;
  Loja loja = Loja::Rede;
  QStringList chaves;  // the key arguments
};

// Finds the calls by name, so definitions and declarations with the same name come back too and
// varreArquivo drops them. Calls are grouped by reader, not by place in the text. A plain reader
// also matches behind an object, as in Sessao.Config.ConfigLocalAtiva(...).
QList<Chamada> chamadas(const QString& s, const Leitores& L, const Listas& Ls) {
  QList<Chamada> r;
  for (auto it = L.cbegin(); it != L.cend(); ++it) {
    const QRegularExpression re(it->membro ? QStringLiteral(R"re((?:\.|->)\s*%1\s*\()re").arg(it.key())
                                           : QStringLiteral(R"re((?<![\w])%1\s*\()re").arg(it.key()));
    for (auto m = re.globalMatch(s); m.hasNext();) {
      const auto x = m.next();
      const qsizetype abre = x.capturedEnd() - 1;
      const QStringList args = argumentos(QStringView(s).mid(abre + 1, fecha(s, abre) - abre - 1));
      // The store is the reader's own unless the base network lookup is given a company. A helper
      // needs no such test: coluna("coluna2") is already Empresa, as repassa took that store from
      // the call in its body.
      Chamada c{x.capturedStart(), it->loja, {}};
      // A company given: the company's column of that name.
      if (it.key() == u"ConfigRedeAtiva" && args.size() > 1 &&
          !QStringList{QStringLiteral("QString()"), QStringLiteral("{}"), QStringLiteral("QString{}"), QString()}
               .contains(args[1].trimmed()))
        c.loja = Loja::Empresa;
      // A call with fewer arguments gives an empty key, which no rule can resolve, so it ends up
      // among the loose lookups instead of disappearing.
      for (int p : it->posicoes) c.chaves << args.value(p);
      r << c;
    }
  }
  for (auto it = Ls.cbegin(); it != Ls.cend(); ++it) {
    const QRegularExpression re(QStringLiteral(R"re((?<![\w])%1\s*\.\s*contains\s*\()re").arg(it.key()));
    for (auto m = re.globalMatch(s); m.hasNext();) {
      const auto x = m.next();
      const qsizetype abre = x.capturedEnd() - 1;
      const QStringList args = argumentos(QStringView(s).mid(abre + 1, fecha(s, abre) - abre - 1));
      r << Chamada{x.capturedStart(), it.value(), {args.value(0)}};
    }
  }
  return r;
}

// Shared tail of several patterns, so its parameter group is number 1 when used alone and number 2
// behind a pattern that captures a name. The match ends on the opening brace, which is why callers
// take capturedEnd() - 1 as the start of the body.
const QString kLambda = QStringLiteral(R"re(\[[^\]]*\]\s*\(([^)]*)\)[^{;]*\{)re");

// Named lambdas and functions with their parameters and body.
struct Definicao {
  QString nome;
  QStringList params;
  // The positions of the opening brace of the body and of the brace that closes it.
  qsizetype ini = 0, fim = 0;
  bool lambda = false;
};

// Lambdas assigned to a member, as in c.Opcao = [](...), are kept out by the test on the character
// before the name; conheceRepassesGlobais collects those by member.
QList<Definicao> definicoes(const QString& s) {
  QList<Definicao> r;
  static const QRegularExpression lambda(QStringLiteral(R"re((?<![\w\.>])([A-Za-z_]\w*)\s*=\s*)re") + kLambda);
  for (auto m = lambda.globalMatch(s); m.hasNext();) {
    const auto x = m.next();
    r << Definicao{x.captured(1), parametros(x.captured(2)), x.capturedEnd() - 1, fecha(s, x.capturedEnd() - 1), true};
  }
  // The parameter list may hold one level of inner brackets, so that a parameter such as const
  // std::function<bool(const QString&)>& Ativa is accepted. A class prefix is matched but left out
  // of the name.
  static const QRegularExpression funcao(QStringLiteral(
      R"re((?<![\w\.>])(?:\w+::)?([A-Za-z_]\w*)\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)\s*(?:const\s*)?(?:->\s*[\w:<>]+\s*)?\{)re"));
  // "if (x) {" has the same shape as a function with a body, so the keywords are sorted out by
  // name.
  static const QSet<QString> palavras{"if", "for", "while", "switch", "return", "catch", "sizeof"};
  for (auto m = funcao.globalMatch(s); m.hasNext();) {
    const auto x = m.next();
    if (palavras.contains(x.captured(1))) continue;
    r << Definicao{x.captured(1), parametros(x.captured(2)), x.capturedEnd() - 1, fecha(s, x.capturedEnd() - 1), false};
  }
  return r;
}

// The range-for loops inside [A, B): loop variable (or the first name of a
// structured binding) to its range.
struct Laco {
  QString faixa;
  // Set for a structured binding, where the recorded name stands for item 0 of each element rather
  // than for the element.
  bool desmembrado = false;
};
QHash<QString, Laco> lacos(const QString& s, qsizetype A, qsizetype B) {
  QHash<QString, Laco> r;
  static const QRegularExpression para(QStringLiteral(R"re(\bfor\s*\()re"));
  // Splits at the first colon with no colon beside it, so std::pair in the declaration is not cut.
  // "const QString& o : lista()" gives the variable o and the range lista(); a counting loop
  // normally has no such colon and is skipped.
  static const QRegularExpression cabeca(QStringLiteral(R"re(^(.*?[^:]):(?!:)(.*)$)re"),
                                         QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression partes(QStringLiteral(R"re(\[\s*(\w+)\s*,)re"));
  static const QRegularExpression variavel(QStringLiteral(R"re((\w+)\s*$)re"));
  for (auto m = para.globalMatch(QStringView(s).mid(A, B - A)); m.hasNext();) {
    const qsizetype abre = A + m.next().capturedEnd() - 1;
    const auto h = cabeca.match(QStringView(s).mid(abre + 1, fecha(s, abre) - abre - 1));
    if (!h.hasMatch()) continue;
    const QString decl = h.captured(1), faixa = h.captured(2).trimmed();
    if (const auto p = partes.match(decl); p.hasMatch()) r[p.captured(1)] = {faixa, true};
    else if (const auto v = variavel.match(decl); v.hasMatch()) r[v.captured(1)] = {faixa, false};
  }
  return r;
}

// The positions of the parameters that reach a lookup's key inside [A, B),
// and the lookup's store; empty when none does.
std::pair<QList<int>, Loja> repassa(const QString& s, qsizetype A, qsizetype B, const QStringList& Params,
                                    const Leitores& L, const Listas& Ls) {
  const QString corpo = s.mid(A, B - A);
  const QHash<QString, Laco> lv = lacos(corpo, 0, corpo.size());
  QSet<int> pos;
  Loja loja = Loja::Rede;
  for (const Chamada& c : chamadas(corpo, L, Ls))
    for (const QString& k : c.chaves)
      for (const QString& r : raizes(k)) {
        // A parameter reaches the key directly or through a loop over it. In opcoesLocais the key
        // o.chave starts from o, o walks opcoes, and opcoes is parameter 0, so position 0 is
        // reported.
        QStringList origens{r};
        if (lv.contains(r)) origens = raizes(lv[r].faixa);
        for (const QString& o : origens)
          if (const qsizetype i = Params.indexOf(o); i >= 0 && !o.isEmpty()) {
            pos << int(i);
            loja = c.loja;
          }
      }
  // The set has no order of its own; sorting makes the keys of a call come out in argument order.
  QList<int> l(pos.cbegin(), pos.cend());
  std::sort(l.begin(), l.end());
  return {l, loja};
}

// One option read at one call. The key is spelled as in the source, so comparisons with a
// catalogue must lower its case first.
struct Leitura {
  QString arquivo;
  int linha = 0;
  QString chave;
  Loja loja = Loja::Rede;
};

struct Varredura {
  QList<Leitura> leituras;
  QStringList soltas;  // lookups whose key the scan could not follow
};

// Works in two passes over cleaned sources. The first learns which functions, members and function
// parameters stand for a lookup, and the second goes through each file, adds the lambdas and list
// names local to it, and resolves the key of every call found. A key that arrives as a parameter
// is not counted at the lookup but at the callers, where it is written out.
class Varredor {
public:
  explicit Varredor(const QMap<QString, QString>& Fontes) {
    for (auto it = Fontes.cbegin(); it != Fontes.cend(); ++it) fontes_.insert(it.key(), limpaFonte(it.value()));
  }

  Varredura varre() {
    // Must come before the files are read, since a helper can be defined in one file and called in
    // another that sorts earlier.
    conheceRepassesGlobais();
    Varredura v;
    for (auto it = fontes_.cbegin(); it != fontes_.cend(); ++it) varreArquivo(it.key(), it.value(), v);
    return v;
  }

private:
  // The lookups known everywhere: the named functions that hand a parameter on
  // to a lookup, the members a forwarding lambda is given to, and the
  // parameters a forwarding lambda is passed in.
  void conheceRepassesGlobais() {
    // Group 1 is the member and group 2 the lambda's parameters. The member name alone is kept,
    // not the object, so c.Opcao(...) in another file is recognised whatever the object is called.
    static const QRegularExpression membro(QStringLiteral(R"re((?:\.|->)\s*(\w+)\s*=\s*)re") + kLambda);
    static const QRegularExpression solta(kLambda);
    for (auto it = fontes_.cbegin(); it != fontes_.cend(); ++it) {
      const QString& s = it->Texto;
      for (const Definicao& d : definicoes(s)) {
        // Named lambdas are left to varreArquivo, as they are known in their own file only. The
        // base lookups keep their fixed entries even where their definitions are scanned.
        if (d.lambda || leitoresBase().contains(d.nome)) continue;
        // Bodies are tested against the base lookups alone, so what is learnt here does not depend
        // on the order of the files.
        const auto [pos, loja] = repassa(s, d.ini, d.fim, d.params, leitoresBase(), listasBase());
        if (!pos.isEmpty()) funcoes_[d.nome] = Leitor{loja, pos};
      }
      for (auto m = membro.globalMatch(s); m.hasNext();) {
        const auto x = m.next();
        const auto [pos, loja] = repassa(s, x.capturedEnd() - 1, fecha(s, x.capturedEnd() - 1),
                                         parametros(x.captured(2)), leitoresBase(), listasBase());
        if (!pos.isEmpty()) membros_[x.captured(1)] << loja;
      }
      for (auto m = solta.globalMatch(s); m.hasNext();) {
        const auto x = m.next();
        const auto [pos, loja] = repassa(s, x.capturedEnd() - 1, fecha(s, x.capturedEnd() - 1),
                                         parametros(x.captured(1)), leitoresBase(), listasBase());
        if (pos.isEmpty()) continue;
        // The call the lambda is an argument of, and its place there.
        int d = 0, virgulas = 0;
        // Walks back to the bracket that encloses the lambda, counting commas outside inner
        // brackets. For Seletor(true, [](const QString& k) {...}) it passes one comma and stops at
        // the call's bracket, which records {Seletor, 1}.
        qsizetype i = x.capturedStart() - 1;
        for (; i >= 0; --i) {
          const QChar c = s[i];
          if (c == u')' || c == u']' || c == u'}') ++d;
          else if (c == u'(' || c == u'[' || c == u'{') {
            if (d == 0) break;
            --d;
          } else if (c == u',' && d == 0) {
            ++virgulas;
          } else if ((c == u';' || c == u'=') && d == 0) {
            // A semicolon or an equals sign comes before any enclosing bracket, so the lambda is
            // assigned or stands alone and is not an argument; the -1 makes the test below skip
            // it.
            i = -1;
            break;
          }
        }
        if (i < 0 || s[i] != u'(') continue;
        static const QRegularExpression nome(QStringLiteral(R"re((\w+)\s*$)re"));
        const auto n = nome.match(QStringView(s).left(i));
        if (n.hasMatch()) passados_[{n.captured(1), virgulas}] << loja;
      }
    }
  }

  // The readers are gathered first, in steps that build on each other: shared ones, list names,
  // function parameters, then local lambdas. After that each key is tried as a literal, a macro, a
  // parameter and a loop over a table, and reported as loose if none fits.
  void varreArquivo(const QString& Arquivo, const Fonte& F, Varredura& V) {
    const QString& s = F.Texto;
    Leitores L = leitoresBase();
    for (auto it = funcoes_.cbegin(); it != funcoes_.cend(); ++it) L.insert(it.key(), it.value());
    // A member given lambdas for different stores would not tell which one a call reads, so it
    // becomes a reader only when one store was seen.
    for (auto it = membros_.cbegin(); it != membros_.cend(); ++it)
      if (it->size() == 1) L.insert(it.key(), Leitor{*it->cbegin(), {0}, true});
    Listas Ls = listasBase();
    // Follows a local name bound to a list: after "const QStringList& ativas =
    // Variaveis->ListaConfigRede;" a call of ativas.contains(...) is a network read.
    static const QRegularExpression copia(QStringLiteral(
        R"re((?<![\w\.])([A-Za-z_]\w*)\s*=\s*[^;{}]*?\b(ListaConfigRede|ListaConfigLocal|OpcoesRede|OpcoesLocais)\b[^;]*;)re"));
    for (auto m = copia.globalMatch(s); m.hasNext();) {
      const auto x = m.next();
      if (!Ls.contains(x.captured(1))) Ls.insert(x.captured(1), listasBase().value(x.captured(2)));
    }
    const QList<Definicao> defs = definicoes(s);
    // Makes a reader of a parameter that receives a forwarding lambda. With {Seletor, 1} recorded
    // for the workstation, the second parameter of Seletor, Ativa, counts as a workstation lookup
    // in this file.
    for (const Definicao& d : defs)
      for (auto it = passados_.cbegin(); it != passados_.cend(); ++it)
        if (it.key().first == d.nome && it.key().second < d.params.size() && it->size() == 1)
          L.insert(d.params[it.key().second], Leitor{*it->cbegin()});
    // The lambdas of the file that hand their parameter on, until none is new.
    for (bool novo = true; novo;) {
      novo = false;
      for (const Definicao& d : defs) {
        // Names already known are passed over, which is what ends the outer loop: a further round
        // needs at least one new name.
        if (!d.lambda || L.contains(d.nome) || Ls.contains(d.nome)) continue;
        // Uses the readers gathered so far, so chains are followed: opcao calls c.Opcao, a member
        // reader, and so becomes a reader itself.
        const auto [pos, loja] = repassa(s, d.ini, d.fim, d.params, L, Ls);
        if (pos.isEmpty()) continue;
        L.insert(d.nome, Leitor{loja, pos});
        novo = true;
      }
    }
    // Every body a key may come into as a parameter.
    struct Corpo {
      qsizetype ini, fim;
      QStringList params;
    };
    QList<Corpo> corpos;
    for (const Definicao& d : defs) corpos << Corpo{d.ini, d.fim, d.params};
    static const QRegularExpression lambda(kLambda);
    // Unnamed lambdas are added as well, since a key may be the parameter of one. Named ones
    // appear twice, which does no harm, as the list serves only to look up names.
    for (auto m = lambda.globalMatch(s); m.hasNext();) {
      const auto x = m.next();
      corpos << Corpo{x.capturedEnd() - 1, fecha(s, x.capturedEnd() - 1), parametros(x.captured(1))};
    }
    // A bool, auto or void right before the name, with or without a class prefix, marks a
    // declaration or definition. Its parameter list would otherwise be taken for arguments and
    // reported as loose keys.
    static const QRegularExpression declaracao(QStringLiteral(R"re(\b(bool|auto|void)\s*[&*]?\s*(\w+::)?$)re"));
    for (const Chamada& c : chamadas(s, L, Ls)) {
      // The window is the 50 characters before the call, or fewer near the start of the file, so
      // it ends exactly where the name begins.
      if (declaracao.match(QStringView(s).mid(qMax<qsizetype>(0, c.pos - 50), qMin<qsizetype>(50, c.pos))).hasMatch())
        continue;
      const int linha = linhaDe(s, c.pos);
      const auto le = [&](const QString& k) { V.leituras << Leitura{Arquivo, linha, k, c.loja}; };
      for (const QString& k : c.chaves) {
        if (const auto lit = chaveLiteral(k, F.Literais)) {
          le(*lit);
          continue;
        }
        if (const QStringList m = opcoesDoMacro(k); !m.isEmpty()) {
          for (const QString& x : m) le(x);
          continue;
        }
        QStringList params;
        QHash<QString, Laco> lv;
        // A call can lie in several nested bodies, and a lambda may use a parameter or loop
        // variable of the function around it, so the names of all enclosing bodies are joined.
        for (const Corpo& b : corpos)
          if (b.ini < c.pos && c.pos < b.fim) {
            params += b.params;
            lv.insert(lacos(s, b.ini, b.fim));
          }
        const QStringList rs = raizes(k);
        const auto repassado = [&](const QStringList& nomes) {
          return std::any_of(nomes.cbegin(), nomes.cend(),
                             [&](const QString& n) { return !n.isEmpty() && params.contains(n); });
        };
        // The key belongs to the callers: inside liga the lookup on chave adds nothing, and
        // liga("rede6") is what gives rede6, with the line of that call.
        if (repassado(rs)) continue;
        bool seguida = false;
        for (const QString& r : rs) {
          if (!lv.contains(r)) continue;
          const Laco& l = lv[r];
          // The loop walks a parameter, so its keys too are written at the callers and are counted
          // there.
          if (repassado(raizes(l.faixa))) {
            seguida = true;
            continue;
          }
          if (const auto ks = chavesDaTabela(Arquivo, F, l, r, desembrulha(k))) {
            for (const QString& x : *ks) le(x);
            seguida = true;
          }
        }
        if (!seguida) V.soltas << QStringLiteral("%1:%2: %3").arg(Arquivo).arg(linha).arg(k.trimmed());
      }
    }
  }

  // The keys of the table a loop walks, the element's part named by the key
  // expression (the element, its member or its item).
  std::optional<QStringList> chavesDaTabela(const QString& Arquivo, const Fonte& F, const Laco& L, const QString& Var,
                                            const QString& Expr) const {
    // How the key is taken from an element: the element itself, a member by name as in t.opcao, or
    // an item by index as in t[0]. A structured binding uses item 0, as lacos records its first
    // name only.
    enum { Elemento, Membro, Item } acesso;
    QString membro;
    int item = 0;
    const QRegularExpression porMembro(QStringLiteral(R"re(^%1\s*\.\s*(\w+)$)re").arg(Var));
    const QRegularExpression porItem(QStringLiteral(R"re(^%1\s*\[\s*(\d+)\s*\]$)re").arg(Var));
    if (L.desmembrado) acesso = Item;
    else if (Expr == Var) acesso = Elemento;
    else if (const auto m = porMembro.match(Expr); m.hasMatch()) acesso = Membro, membro = m.captured(1);
    else if (const auto m = porItem.match(Expr); m.hasMatch()) acesso = Item, item = m.captured(1).toInt();
    else return std::nullopt;

    QString lista, contexto;
    // Follows the file in which the table is found. Placeholders are numbered per file, so reading
    // them with another file's literals would give wrong keys.
    const Fonte* origem = &F;
    if (L.faixa.startsWith(u'{')) {
      lista = L.faixa;
    } else {
      static const QRegularExpression nome(QStringLiteral(R"re(^(\w+))re"));
      const QString n = nome.match(L.faixa).captured(1);
      // Accepts a table with any number of array bounds, such as tipos[][2] = {. The second
      // pattern covers a range like lista(), a function without parameters whose first "= {" is
      // taken as the table.
      const QRegularExpression tabela(QStringLiteral(R"re(\b%1\s*(?:\[[^\]]*\]\s*)*=\s*\{)re").arg(n));
      const QRegularExpression funcao(QStringLiteral(R"re(\b%1\s*\(\s*\)\s*\{)re").arg(n));
      static const QRegularExpression atribui(QStringLiteral(R"re(=\s*\{)re"));
      // The file with the loop is searched first, so its own table wins over one of the same name
      // elsewhere.
      QList<const Fonte*> ordem{&F};
      for (auto it = fontes_.cbegin(); it != fontes_.cend(); ++it)
        if (it.key() != Arquivo) ordem << &it.value();
      for (const Fonte* f : ordem) {
        const QString& s = f->Texto;
        qsizetype ini = -1;
        if (const auto m = tabela.match(s); m.hasMatch()) {
          ini = m.capturedEnd() - 1;
        } else if (const auto m = funcao.match(s); m.hasMatch()) {
          const qsizetype b = fecha(s, m.capturedEnd() - 1);
          const auto a = atribui.match(QStringView(s).mid(m.capturedEnd(), b - m.capturedEnd()));
          if (a.hasMatch()) ini = m.capturedEnd() + a.capturedEnd() - 1;
        }
        if (ini < 0) continue;
        lista = s.mid(ini, fecha(s, ini) - ini + 1);
        // The text just before the table is kept for posicaoDoMembro, which finds there the struct
        // or the type name of the declaration.
        contexto = s.mid(qMax<qsizetype>(0, ini - 500), qMin<qsizetype>(500, ini));
        origem = f;
        break;
      }
      if (lista.isEmpty()) return std::nullopt;
    }
    if (acesso == Membro) {
      const auto i = posicaoDoMembro(contexto, L.faixa, membro);
      if (!i) return std::nullopt;
      item = *i;
    }
    QStringList r;
    static const QRegularExpression tipo(QStringLiteral(R"re(^[\w:<>]+\s*(?=\{))re"));
    // The outer braces are cut off before splitting. A type in front of an element is dropped too,
    // so std::pair{"local5", &a} is treated like {"local5", &a}.
    for (QString el : argumentos(QStringView(lista).trimmed().mid(1).chopped(1))) {
      el = el.trimmed().remove(tipo);
      if (el.isEmpty()) continue;
      if (el.startsWith(u'{')) {
        // For the element {"Campo", "rede7"} and the member opcao, at place 1, this gives "rede7".
        const QStringList partes = argumentos(QStringView(el).mid(1).chopped(1));
        el = acesso == Elemento ? partes.value(0) : partes.value(item);
      }
      // An end mark carries no key, so it must not make the table unreadable.
      if (el.trimmed() == u"nullptr") continue;
      if (const auto k = chaveLiteral(el, origem->Literais)) {
        r << *k;
        continue;
      }
      if (const QStringList m = opcoesDoMacro(el); !m.isEmpty()) {
        r += m;
        continue;
      }
      // One element that cannot be read gives up the whole table, so the lookup is reported as
      // loose instead of counted with part of its keys.
      return std::nullopt;
    }
    return r;
  }

  // The place of a member among its struct's: the struct declared just before
  // the table, or a named struct the table's declaration names.
  std::optional<int> posicaoDoMembro(const QString& Contexto, const QString& Faixa, const QString& Membro) const {
    static const QRegularExpression estrutura(QStringLiteral(R"re(struct\s*(\w*)\s*\{([^{}]*)\})re"));
    // The last word before a semicolon, or before its default value, is the field name. For "const
    // char* campo; const char* opcao;" the names are campo and opcao, so opcao is at place 1.
    static const QRegularExpression campo(QStringLiteral(R"re((\w+)\s*(?:=[^;]*)?;)re"));
    const auto posicao = [&](const QString& corpo) -> std::optional<int> {
      QStringList nomes;
      for (auto m = campo.globalMatch(corpo); m.hasNext();) nomes << m.next().captured(1);
      const qsizetype i = nomes.indexOf(Membro);
      return i < 0 ? std::nullopt : std::optional<int>(int(i));
    };
    QRegularExpressionMatch ultima;
    for (auto m = estrutura.globalMatch(Contexto); m.hasNext();) ultima = m.next();
    // The context ends right before the table's brace, so a struct closing in its last 60
    // characters is taken as the one the table is declared with. This is the only way a struct
    // without a name can be used, and its answer is final.
    if (ultima.hasMatch() && ultima.capturedEnd() > Contexto.size() - 60) return posicao(ultima.captured(2));
    const QString perto = Contexto.right(200);
    for (auto it = fontes_.cbegin(); it != fontes_.cend(); ++it)
      for (auto m = estrutura.globalMatch(it->Texto); m.hasNext();) {
        const auto x = m.next();
        if (x.captured(1).isEmpty() || !(perto.contains(x.captured(1)) || Faixa.contains(x.captured(1)))) continue;
        // A struct whose name fits but which lacks the member is passed over, and the search goes
        // on.
        if (const auto p = posicao(x.captured(2))) return p;
      }
    return std::nullopt;
  }

  QMap<QString, Fonte> fontes_;
  Leitores funcoes_;
  // A set of stores, so that a member assigned lambdas for two different stores can be told apart
  // from one with a single meaning.
  QHash<QString, QSet<Loja>> membros_;
  // Keyed by the function called and the argument's place, counted from 0; a parameter is used as
  // a reader only if its set holds one store.
  QHash<QPair<QString, int>, QSet<Loja>> passados_;
};

// The program's own sources (not its tests and benchmarks).
QMap<QString, QString> fontesDoPrograma() {
  QMap<QString, QString> r;
  const QString raiz = QStringLiteral(KV_RAIZ_FONTES "/");
  QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    // Filters work on the path below the root, so a folder named tests or build above the source
    // tree does not exclude everything.
    const QString relativo = caminho.mid(raiz.size());
    if (relativo.startsWith(QLatin1String("build")) || relativo.contains(QLatin1String("/tests/")) ||
        relativo.contains(QLatin1String("/bench/")) || relativo.startsWith(QLatin1String("tests/")) ||
        relativo.startsWith(u'.'))
      continue;
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly)) r.insert(relativo, QString::fromUtf8(f.readAll()));
  }
  return r;
}

// Names are lowered, as are the keys of the reads, so a difference in case between the source and
// the catalogue does not matter.
QSet<QString> chavesDoCatalogo(const QStringList& Catalogo) {
  QSet<QString> r;
  for (const QString& l : Catalogo) r << SeparaLinhaOpcao(l, true).Nome.toLower();
  return r;
}

// Options the program reads that neither catalogue defines: always off, kept
// where the program's design keeps them (a row of their store added by hand is
// all that turns them on).
const QMap<QString, Loja>& foraDosCatalogos() {
  // Keys must be in lower case, because they are compared with the lowered key of each read.
  static const QMap<QString, Loja> m{{QStringLiteral("estoquealterarsaldo"), Loja::Rede},
                                     {QStringLiteral("orvantadireitaatividade"), Loja::Rede},
                                     {QStringLiteral("movimentoimprimaorcamentosempreco"), Loja::Rede},
                                     {QStringLiteral("escreveobs"), Loja::Estacao}};
  return m;
}

// Returns a list of one item so that callers can append it directly to their list of failures.
QStringList descreve(const Leitura& l) {
  return {
      QStringLiteral("%1:%2 %3 (%4)").arg(l.arquivo).arg(l.linha).arg(l.chave, QString::fromUtf8(nomeLoja(l.loja)))};
}

// Each way of reading the scan follows, in a small source of its own: the key
// reaches the right store in every one.
TEST(OpcoesLidas, VarreduraSegueCadaFormaDeLeitura) {
  // The two sources depend on each other: Regras calls obrigatorio from Direto, and Direto passes
  // a lambda to Seletor from Regras. The lookup in the first comment must give nothing, and the
  // quote in '"' must not open a string.
  const QMap<QString, QString> fontes{
      {QStringLiteral("a/Direto.cpp"), QStringLiteral(R"src(// ConfigRedeAtiva(QStringLiteral("comentario"))
void f(const QString& Empresa) {
  if (ConfigRedeAtiva(QStringLiteral("rede1"))) g(u"x");
  if (ConfigRedeAtiva(QStringLiteral("rede2"), QString(), c)) g('"');
  if (ConfigRedeAtiva(QStringLiteral("coluna1"), Empresa, c)) g();
  if (Sessao.Config.ConfigLocalAtiva(u"local1"_s)) g();
  if (Variaveis->ListaConfigLocal.contains(QStringLiteral("local2"))) g();
  const QStringList& ativas = Variaveis->ListaConfigRede;
  if (ativas.contains(QStringLiteral("rede3"))) g();
  opcoesLocais({KV_OPCAO(local3), KV_OPCAO(local4)});
}
void opcoesLocais(std::initializer_list<Opcao> opcoes) {
  for (const Opcao& o : opcoes) *o.valor = ConfigLocalAtiva(QLatin1String(o.chave));
}
bool obrigatorio(const S& s, int Lista, const char* P, const char* R) {
  return s.ConfigRedeAtiva(QLatin1String(Lista == 1 ? P : R));
}
void h() {
  obrigatorio(s, 1, "rede4", "rede5");
  const auto liga = [R](const char* chave) { return ConfigRedeAtiva(QLatin1String(chave), QString(), R); };
  const auto coluna = [&](const char* c) { return ConfigRedeAtiva(QString::fromLatin1(c), Empresa, R); };
  x = liga("rede6") && coluna("coluna2");
  for (auto [chave, valor] : {std::pair{"local5", &a}, {"local6", &b}}) *valor = ConfigLocalAtiva(QString::fromLatin1(chave));
  const struct {
    const char* campo;
    const char* opcao;
  } tabela[] = {{"Campo", "rede7"}, {"Outro", "rede8"}};
  for (const auto& t : tabela) if (ConfigRedeAtiva(QString::fromLatin1(t.opcao))) g();
  c.Opcao = [](const QString& k) { return ConfigRedeAtiva(k); };
  Seletor(true, [](const QString& k) { return ConfigLocalAtiva(k); });
}
)src")},
      {QStringLiteral("a/Regras.cpp"), QStringLiteral(R"src(
const QStringList& lista() {
  static const QStringList l = {QStringLiteral("rede9"), QStringLiteral("rede10")};
  return l;
}
void r(const C& c) {
  const auto opcao = [&c](const char* k) { return c.Opcao && c.Opcao(QString::fromLatin1(k)); };
  if (opcao("rede11")) g();
  for (const QString& o : lista()) if (ConfigRedeAtiva(o, QString(), R)) g();
  if (obrigatorio(s, 2, "rede12", "rede13")) g();
  const QString k = nome(); /* a key
  made elsewhere */
  if (ConfigRedeAtiva(k)) g();
}
void Seletor(bool b, const std::function<bool(const QString&)>& Ativa) {
  static const char* const tipos[][2] = {{"local7", "a"}, {"local8", "b"}};
  for (const auto& t : tipos) if (Ativa(QString::fromLatin1(t[0]))) g();
}
)src")}};
  const Varredura v = Varredor(fontes).varre();
  QStringList lidas;
  for (const Leitura& l : v.leituras) lidas << l.chave + u'|' + QString::fromUtf8(nomeLoja(l.loja));
  // Reads come grouped by reader in hash order, so both sides are sorted. They remain lists, not
  // sets, so a key counted twice fails as well.
  lidas.sort();
  QStringList esperadas;
  for (const char* k : {"rede1", "rede2", "rede3", "rede4", "rede5", "rede6", "rede7", "rede8", "rede9", "rede10",
                        "rede11", "rede12", "rede13"})
    esperadas << QLatin1String(k) + QStringLiteral("|rede");
  for (const char* k : {"local1", "local2", "local3", "local4", "local5", "local6", "local7", "local8"})
    esperadas << QLatin1String(k) + QStringLiteral("|estação");
  esperadas << QStringLiteral("coluna1|empresa") << QStringLiteral("coluna2|empresa");
  esperadas.sort();
  EXPECT_EQ(lidas, esperadas);
  // A key the scan cannot follow is named, with its place.
  EXPECT_EQ(v.soltas, QStringList{QStringLiteral("a/Regras.cpp:13: k")});
}

TEST(OpcoesLidas, CadaOpcaoLidaNoArmazemDoSeuCatalogo) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  QSet<QString> colunasEmpresa;
  for (const QString& c : p.linhas(QStringLiteral("select lower(column_name) from information_schema.columns "
                                                  "where table_schema=database() and table_name='empresa'")))
    colunasEmpresa << c;
  // A column known to exist shows that the query returned the table; with an empty set every
  // company read below would be reported.
  ASSERT_TRUE(colunasEmpresa.contains(QStringLiteral("usarformulapersonalizadaicm")));
  const QSet<QString> rede = chavesDoCatalogo(CatalogoConfigBase());
  const QSet<QString> estacao = chavesDoCatalogo(CatalogoConfigBaseLocal());

  const Varredura v = Varredor(fontesDoPrograma()).varre();
  EXPECT_EQ(v.soltas, QStringList()) << v.soltas.join(u'\n').toStdString();
  // A scan that finds no sources would leave both the loose keys and the misplaced reads empty and
  // pass those checks, so a minimum number of reads is demanded.
  ASSERT_GT(v.leituras.size(), 400);

  QStringList fora, foraDaLista;
  QMap<QString, QSet<Loja>> lojasFora;
  for (const Leitura& l : v.leituras) {
    const QString k = l.chave.toLower();
    const bool naRede = rede.contains(k), naEstacao = estacao.contains(k);
    switch (l.loja) {
      case Loja::Rede:
      case Loja::Estacao:
        // The catalogue must be that of the store read: a workstation option asked for through
        // ConfigRedeAtiva is not accepted for being in the other catalogue, and goes on to the
        // failures.
        if ((l.loja == Loja::Rede && naRede) || (l.loja == Loja::Estacao && naEstacao)) break;
        if (!naRede && !naEstacao && foraDosCatalogos().contains(k)) {
          // The store is noted, not judged, here; the loop at the end compares it with the one
          // expected.
          lojasFora[k] << l.loja;
          break;
        }
        fora += descreve(l);
        break;
      case Loja::Empresa:
        // Company reads are checked against the table's real columns, not against a catalogue.
        if (!colunasEmpresa.contains(k)) fora += descreve(l);
        break;
    }
  }
  EXPECT_EQ(fora, QStringList()) << "lidas fora do armazém do seu catálogo:\n" << fora.join(u'\n').toStdString();
  // The options outside the catalogues are still read, and only from their store.
  for (auto it = foraDosCatalogos().cbegin(); it != foraDosCatalogos().cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    // Fails once a catalogue takes the option in, which is the sign to remove it from the list.
    EXPECT_FALSE(rede.contains(it.key()) || estacao.contains(it.key()));
    // An option that is no longer read has an empty set here and fails too, so the list cannot
    // keep dead entries.
    EXPECT_EQ(lojasFora.value(it.key()), QSet<Loja>{it.value()});
  }
}

}  // namespace
