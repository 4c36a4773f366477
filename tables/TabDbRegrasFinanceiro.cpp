// Before-post rules of result centres and their accounts, cost sharing, the chart
// of accounts and its masters, bank and cash accounts, banks, forms of payment,
// the exchange rate, bank-file layouts, envelopes and reasons for cancellation.
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "tables/TabDbRegras.h"
#include "tables/TabDbRegrasPostagem.h"

using namespace Qt::StringLiterals;

namespace {

// Shared by ccustos and descricaoUnica, the two rules that compare a description in its stored
// form.
const QString kDuplicado = QStringLiteral(", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!");

// Company and master are optional, but a value that is given has to be registered. The number is
// asked for in the last line, after the refusals, so a row that is turned down has not been given
// one.
void ccustop(PostagemTabela& P) {
  const QString empresa = P.valor(QStringLiteral("empresa"));
  if (!empresa.isEmpty() && !P.referenciado(QStringLiteral("empresa"), QStringLiteral("Descricao"), empresa))
    P.recusa(QStringLiteral(", empresa não cadastrada, verifique !!!"), QStringLiteral("empresa"));
  const QString descricao = P.valor(QStringLiteral("descricao"));
  if (descricao.isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco !!!"), QStringLiteral("descricao"));
  // The same name may serve in several companies: "Vendas;Matriz" and "Vendas;Filial" are
  // different keys. A centre without a company has a key of its own, "Vendas;".
  if (P.duplicado(QStringLiteral("ccustop"), QStringLiteral("descricao;empresa"), descricao + u';' + empresa))
    P.recusa(QStringLiteral(", já existe um centro de resultado com essa descrição, verifique !!!"),
             QStringLiteral("descricao"));
  if (descricao.contains(u'\''))
    P.recusa(QStringLiteral(", não é permitido apóstrofo no nome do centro de resultado !!!"),
             QStringLiteral("descricao"));
  if (const QString tipo = P.valor(QStringLiteral("tipox")); !OpcaoDe(tipo, QStringLiteral("RDA")))
    P.recusa(QStringLiteral(", o tipo só pode ser (R=Receita D=Despesa ou A=Ambos)!!!"), QStringLiteral("tipox"));
  const QString master = P.valor(QStringLiteral("master"));
  if (!master.isEmpty() && !P.referenciado(QStringLiteral("master"), QStringLiteral("descricao"), master))
    P.recusa(QStringLiteral(", master não encontrado, verifique !!!"), QStringLiteral("master"));
  if (!OpcaoDe(P.valor(QStringLiteral("ativo")), QStringLiteral(" SN")))
    P.recusa(QStringLiteral(", ativo só pode ser (S=sim) ou (N=não) !!!"), QStringLiteral("ativo"));
  P.ultimoMaisUm(QStringLiteral("ccustop"), QStringLiteral("id_centroresultado"));
}

void auxPrisec(PostagemTabela& P) {
  const QString secundario = P.valor(QStringLiteral("secundario"));
  // Guarded against empty so that a missing account falls to the blank refusal just after, instead
  // of being reported as an account "[]" that was not found.
  if (!secundario.isEmpty() && !P.referenciado(QStringLiteral("ccustos"), QStringLiteral("descricao"), secundario))
    P.recusa(QStringLiteral(", plano de contas [") + secundario + QStringLiteral("] não encontrado !!!"),
             QStringLiteral("secundario"));
  if (secundario.isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco !!!"), QStringLiteral("secundario"));
  // The result centre the account is paired with, by its name and number as the
  // row names it: one another workstation deleted or renamed since the list was
  // read (its pairings taking the new name) would leave the pairing under a name
  // no centre bears. Read again under lock in the row's write.
  const QString centro = P.valor(QStringLiteral("principal"));
  // Name and number must match one and the same row: "Vendas;12" fails if Vendas now has another
  // number, or if number 12 now has another name.
  if (!P.referenciado(QStringLiteral("ccustop"), QStringLiteral("descricao;id_CentroResultado"),
                      centro + u';' + P.valor(QStringLiteral("id_centroresultado"))))
    P.recusa(QStringLiteral(", centro de resultado [") + centro +
                 QStringLiteral("] não existe mais (foi excluído ou alterado em outra estação): nada foi gravado !!!"),
             QString());
}

void rateio(PostagemTabela& P) {
  // The company is checked only where the screen shows its field; with the field hidden the row
  // keeps the company it holds.
  if (P.campoVisivel(QStringLiteral("empresa"))) {
    const QString empresa = P.valor(QStringLiteral("empresa"));
    if (empresa.isEmpty())
      P.recusa(QStringLiteral(", Empresa não pode Ficar em Branco, Verifique !!!"), QStringLiteral("empresa"));
    if (!P.empresaVisivel(empresa))
      P.recusa(QStringLiteral(", Empresa não Cadastrado, Verifique !!!"), QStringLiteral("empresa"));
  }
  // Each referencia call names the row's column, the table and column it must be found in, then
  // the text for a blank and the text for an unknown value. These three columns are therefore
  // mandatory, unlike the references elsewhere that are guarded by isEmpty.
  P.referencia(u"secundario"_s, u"ccustos"_s, u"Descricao"_s,
               u", Centro de Resultado não pode Ficar em Branco, Verifique !!!"_s,
               u", Centro de Resultado não Cadastrado, Verifique !!!"_s);
  P.referencia(u"principalratiar"_s, u"ccustop"_s, u"Descricao"_s,
               u", centro de resultado não pode ficar em branco, berifique !!!"_s,
               u", centro de resultado não cadastrado, verifique !!!"_s);
  P.referencia(u"secundarioratiar"_s, u"ccustos"_s, u"Descricao"_s,
               u", plano de contas não pode ficar em branco, verifique !!!"_s,
               u", plano de contas não cadastrado, verifique !!!"_s);
}

void ccustos(PostagemTabela& P) {
  const QString descricao = P.valor(QStringLiteral("descricao"));
  // The typed text is tested before PrimeiraMaiuscula is applied, since the stored form no longer
  // shows the apostrophe.
  if (descricao.contains(u'\''))
    P.recusa(QStringLiteral(", não é permitido utilização de Apóstrofo !!!"), QStringLiteral("descricao"));
  if (const QString tipo = P.valor(QStringLiteral("tipox")); !OpcaoDe(tipo, QStringLiteral("RDA")))
    P.recusa(QStringLiteral(", o tipo só pode ser R=Receita D=Despesa ou A=Ambos, Verifique !!!"),
             QStringLiteral("tipox"));
  if (!OpcaoDe(P.valor(QStringLiteral("Ativo")), QStringLiteral(" SN")))
    P.recusa(QStringLiteral(", ativo só pode ser (S=sim) ou (N=não) , Verifique !!!"), QStringLiteral("Ativo"));
  const QString empresa = P.valor(QStringLiteral("empresa"));
  if (!empresa.isEmpty() && !P.empresaVisivel(empresa))
    P.recusa(QStringLiteral(", empresa não cadastrada !!!"), QStringLiteral("empresa"));
  // Compared as it is stored, in first capitals without blanks around.
  const QString gravada = PrimeiraMaiuscula(descricao);
  // A typed " aluguel" is searched as "Aluguel" together with the company, so the same account
  // name may exist once for each company and once without one.
  if (P.achado(QStringLiteral("ccustos"), QStringLiteral("descricao;empresa"), gravada + u';' + empresa, true))
    P.recusa(kDuplicado, QStringLiteral("descricao"));
  P.poe(QStringLiteral("descricao"), gravada);
  P.ultimoMaisUm(QStringLiteral("ccustos"), QStringLiteral("id_PlanoConta"));
}

// master and motivocancela: a description, unique, in first capitals.
void descricaoUnica(PostagemTabela& P, const QString& Apostrofo) {
  const QString descricao = P.valor(QStringLiteral("descricao"));
  // Compared as it is stored: " Devolução" or "Devolução'" is the "Devolução"
  // already there.
  const QString gravada = PrimeiraMaiuscula(descricao);
  // Two blank tests are needed: this one catches an empty field, and the one on gravada catches
  // text that the conversion reduces to nothing, such as blanks alone or, for motivocancela, a
  // lone apostrophe.
  if (descricao.isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco, Verifique !!!"), QString());
  // RegrasFinanceiro passes a message for master and none for motivocancela; without one the test
  // is skipped, and an apostrophe is dropped by the conversion instead of being refused.
  if (!Apostrofo.isEmpty() && descricao.contains(u'\'')) P.recusa(Apostrofo, QStringLiteral("descricao"));
  if (gravada.isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco, Verifique !!!"), QString());
  if (P.achado(P.Nome, QStringLiteral("descricao"), gravada, true)) P.recusa(kDuplicado, QStringLiteral("descricao"));
  P.poe(QStringLiteral("descricao"), gravada);
}

// Empresa goes through two forms here: recased to first capitals for the search, then replaced by
// the register's own spelling. The recased text has to be in the row before referencia runs, as
// that call is given the column's name and not the value.
void conta(PostagemTabela& P) {
  const QString empresa = PrimeiraMaiuscula(P.valor(QStringLiteral("Empresa")));
  P.poe(QStringLiteral("Empresa"), empresa);
  // With "matriz" typed, the row holds "Matriz" at this point. If the register's row is found
  // spelled "MATRIZ", ResultadoLocaliza[1], the one column asked of existe, puts that spelling
  // into the row below.
  P.referencia(u"Empresa"_s, u"empresa"_s, u"descricao"_s, u", empresa não pode ficar em branco, verifique !!!"_s,
               u", empresa não cadastrada, verifique !!!"_s);
  // The account keeps the company as the company's register spells it (the
  // name the list showed), not a recased copy that no longer equals it.
  if (P.existe(u"empresa"_s, u"descricao"_s, empresa, u"descricao"_s) && !ResultadoLocaliza[1].isEmpty())
    P.poe(QStringLiteral("Empresa"), ResultadoLocaliza[1]);
  if (P.valor(QStringLiteral("ClienteConta")).contains(u'\''))
    P.recusa(QStringLiteral(", não é permitido apóstrofo no nome da Conta !!!"), QStringLiteral("ClienteConta"));
  // The isEmpty guards make both flags optional: an unfilled one passes, as do "S" and "N", while
  // "X" is refused.
  const QString ativa = P.valor(QStringLiteral("Ativa")), vendas = P.valor(QStringLiteral("AtivaVendas"));
  if (!ativa.isEmpty() && !OpcaoDe(ativa, QStringLiteral("SN ")))
    P.recusa(QStringLiteral(" ativa só pode ser preenchido com (S ou N) !!!"), QStringLiteral("Ativa"));
  if (!vendas.isEmpty() && !OpcaoDe(vendas, QStringLiteral("SN ")))
    P.recusa(QStringLiteral(" ativa vendas só pode ser preenchido com (S ou N) !!!"), QStringLiteral("AtivaVendas"));
  // One letter, as the account lists and the statement's right read it: "CS"
  // is no kind, and they took it for an account open to every user.
  if (const QString tipo = P.valor(QStringLiteral("Tipo")); !OpcaoDe(tipo, QStringLiteral("ICS ")))
    P.recusa(QStringLiteral(", use Tipo (C = conta comum , I = investimentos S = sigilosa !!!"), QStringLiteral("Tipo"),
             QStringLiteral("OK"), false, QStringLiteral("Informátivo"));
  const QString inscricao = P.valor(QStringLiteral("TipoInscricao"));
  if (!inscricao.isEmpty() && !OpcaoDe(inscricao, QStringLiteral("FJ")))
    P.recusa(QStringLiteral(", use tipo de inscrição só pode ser (J=Juridica ou F=Física)."),
             QStringLiteral("TipoInscricao"));
  const QString banco = P.valor(QStringLiteral("NomeBanco"));
  if (!banco.isEmpty() && !P.referenciado(QStringLiteral("banco"), QStringLiteral("descricao"), banco))
    P.recusa(QStringLiteral(", Nome do Banco não Cadastrado, Verifique na Tabela de Bancos."),
             QStringLiteral("NomeBanco"));
  P.proximoNumeroLivre(QStringLiteral("conta"), QStringLiteral("id_ContaCorrente"));
}

void banco(PostagemTabela& P) {
  const QString descricao = P.valor(QStringLiteral("descricao"));
  if (descricao.contains(u'\''))
    P.recusa(QStringLiteral(", não é permitido apóstrofo no nome do banco !!!"), QStringLiteral("descricao"));
  if (descricao.isEmpty())
    P.recusa(QStringLiteral(", nome do banco não pode ficar em branco, Verifique !!!"), QString());
}

// A flag of forms of payment: filled and not within the letters refuses (or only
// warns).
bool flagErrada(const PostagemTabela& P, const QString& Campo, const QString& Letras) {
  const QString v = P.valor(Campo);
  // An empty flag is never wrong. With Letras " SN", "S" gives false and "X" gives true; the
  // caller decides whether true leads to recusa or to adverte.
  return !v.isEmpty() && !OpcaoDe(v, Letras);
}

// Checks a form of payment: company, description, account and a run of flags. The flags all go
// through flagErrada, so any of them may stay empty. UsarVenda and debitarlimitecreditocliente
// only bring a warning when wrong; the others refuse the post.
void formapag(PostagemTabela& P) {
  const QString empresa = P.valor(QStringLiteral("Empresa"));
  if (!empresa.isEmpty() && !P.referenciado(QStringLiteral("empresa"), QStringLiteral("descricao"), empresa))
    P.recusa(QStringLiteral(", empresa não cadastrada, verifique !!!"), QStringLiteral("Empresa"));
  const QString descricao = P.valor(QStringLiteral("Descricao"));
  if (descricao.contains(u'\''))
    P.recusa(QStringLiteral(" não é permitido Apóstrofo !!!"), QStringLiteral("Descricao"));
  // Lowered first so that "Repique" and "REPIQUE" both meet the reserved words. The isEmpty guard
  // leaves a blank description to the refusal below, which has the fitting message.
  if (!descricao.isEmpty() && DentroDe(descricao.toLower(), QStringLiteral("repique,contra vale")))
    P.recusa(QStringLiteral(", esta forma de pagamento é uma palavra reservada e não pode ser utilizada !!!"),
             QStringLiteral("Descricao"));
  if (descricao.isEmpty())
    P.recusa(QStringLiteral(", descrição não pode ficar em branco !!!"), QStringLiteral("Descricao"));
  if (P.duplicado(QStringLiteral("formapag"), QStringLiteral("descricao;empresa"), descricao + u';' + empresa)) {
    // The field is cleared ahead of the refusal because nothing after recusa is meant to run; the
    // user comes back to an empty Descricao and has to type another name.
    P.poe(QStringLiteral("Descricao"), QString());
    P.recusa(QStringLiteral(", já existe uma forma de pagamento para a empresa definida verifique !!!"),
             QStringLiteral("Descricao"), QStringLiteral("ERRO"));
  }
  if (flagErrada(P, QStringLiteral("AvistaouParcelado"), QStringLiteral(" AP")))
    P.recusa(QStringLiteral(" só pode ser (A=avista ou P=prazo) Verifique !!!"), QStringLiteral("AvistaouParcelado"));
  const QString conta = P.valor(QStringLiteral("ClienteConta"));
  if (!conta.isEmpty() && !P.referenciado(QStringLiteral("conta"), QStringLiteral("clienteconta"), conta))
    P.recusa(QStringLiteral(", Conta corrente não existe. Verifique !!!"), QStringLiteral("ClienteConta"));
  if (flagErrada(P, QStringLiteral("Avista"), QStringLiteral(" SN")))
    P.recusa(QStringLiteral(", deve ser Preenchido com (S=Sim ou N=Não) !!! para definir quais os preços que podem ser "
                            "praticados com a forma de pagamento Correspondente !!!"),
             QStringLiteral("Avista"));
  const QString simNao = QStringLiteral(", deve ser preenchido com (S=Sim ou N=Não) !!! ");
  if (flagErrada(P, QStringLiteral("Ativo"), QStringLiteral("S N"))) P.recusa(simNao, QStringLiteral("Ativo"));
  // These two are only warned about: the rules go on after adverte, so a wrong letter stays in the
  // row and the loop still reaches the second flag.
  for (const QString& c : {QStringLiteral("UsarVenda"), QStringLiteral("debitarlimitecreditocliente")})
    if (flagErrada(P, c, QStringLiteral("S N"))) P.adverte(simNao, c);
  if (flagErrada(P, QStringLiteral("UsarBoleto"), QStringLiteral("S N")))
    P.recusa(simNao, QStringLiteral("UsarBoleto"));
  // The three price flags share one message. The loop variable is both the column tested and the
  // column selected, so adding a flag means adding its name to this list.
  for (const QString& c : {QStringLiteral("Promocao"), QStringLiteral("Revenda"), QStringLiteral("PromocaoRevenda")})
    if (flagErrada(P, c, QStringLiteral("S N")))
      P.recusa(QStringLiteral(", deve ser preenchido com (S=Sim ou N=Não)!!! para definir quais os preços que podem "
                              "ser praticados com a forma de pagamento correspondente !!!"),
               c);
}

void perfilbancostr(PostagemTabela& P) {
  // Text made only of blanks counts as blank, because TiraEspacos empties it before the test.
  // Column names passed to the lambda are read as Latin-1.
  const auto branco = [&P](const char* Campo) { return TiraEspacos(P.valor(QString::fromLatin1(Campo))).isEmpty(); };
  // The test is on id_arquivo while the refusal selects nomearquivo, so a file name with no id
  // behind it counts as blank.
  if (branco("id_arquivo"))
    P.recusa(QStringLiteral(" nome arquivo não pode ficar em branco !!!"), QStringLiteral("nomearquivo"),
             QStringLiteral("ERRO"));
  if (branco("nome"))
    P.recusa(QStringLiteral(" nome field não pode ficar em branco !!!"), QStringLiteral("nome"),
             QStringLiteral("ERRO"));
  if (branco("tipo"))
    P.recusa(QStringLiteral(" tipo não pode ficar em branco !!!"), QStringLiteral("tipo"), QStringLiteral("ERRO"));
  if (branco("tamanho"))
    P.recusa(QStringLiteral(" tamanho não pode ficar em branco !!!"), QStringLiteral("tamanho"),
             QStringLiteral("ERRO"));
  if (flagErrada(P, QStringLiteral("desktop"), QStringLiteral(" SN")))
    P.recusa(QStringLiteral(", deve ser Preenchido com (S=Sim ou N=Não) !!! para definir compatibilidade com Desktop "
                            "!!!"),
             QStringLiteral("desktop"));
  if (branco("descricaoresumida"))
    P.recusa(QStringLiteral(" Descrição resumida não pode ficar em branco !!!"), QStringLiteral("descricaoresumida"),
             QStringLiteral("ERRO"));
  // A row marked "S" for desktop gets pos 999 over whatever was typed; with "N" or an empty flag
  // pos is left alone. This comes after the flag test, so the value compared here is already a
  // permitted one.
  if (P.valor(QStringLiteral("desktop")) == u"S") P.poe(QStringLiteral("pos"), QStringLiteral("999"));
}

void envelope(PostagemTabela& P) {
  // Numero is searched alone, so a number is unique over all envelopes and not per company.
  if (P.duplicado(QStringLiteral("envelope"), QStringLiteral("numero"), P.valor(QStringLiteral("Numero"))))
    P.recusa(QStringLiteral(", este número já existe não é possível duplicar !!!"), QStringLiteral("Numero"),
             QStringLiteral("ERRO"));
  const QString usado = P.valor(QStringLiteral("Usado"));
  // Compared directly, not through flagErrada, which would let an empty value pass: here an empty
  // field, a blank and a lowercase "s" are refused, so an envelope that passes is marked one way
  // or the other.
  if (usado != u"S" && usado != u"N")
    P.recusa(QStringLiteral(", o campo usado só pode ser prenchido com [S ou N] !!!"), QStringLiteral("Usado"),
             QStringLiteral("ERRO"));
}

}  // namespace

// Picks the rules by P.Nome, case included, as in AuxPrisec and Rateio, and returns false for a
// name it does not handle. True says only that the table's rules were run; refusals are made
// inside them. Unlike RegrasEstoque it does not look at P.Detalhe, so header and detail posts of a
// table get the same rules.
bool RegrasFinanceiro(PostagemTabela& P) {
  const QString& n = P.Nome;
  if (n == u"ccustop") ccustop(P);
  else if (n == u"AuxPrisec") auxPrisec(P);
  else if (n == u"Rateio") rateio(P);
  else if (n == u"ccustos") ccustos(P);
  else if (n == u"master") descricaoUnica(P, QStringLiteral(", não é permitido apóstrofo no nome do master !!!"));
  else if (n == u"motivocancela") descricaoUnica(P, QString());
  else if (n == u"conta") conta(P);
  else if (n == u"banco") banco(P);
  else if (n == u"formapag") formapag(P);
  else if (n == u"dolar") {
    if (P.valor(QStringLiteral("Data")).isEmpty())
      P.recusa(QStringLiteral(", a data não pode ficar em branco."), QStringLiteral("Data"));
  } else if (n == u"perfilbanconome") {
    // Trimmed before the test, unlike the date above, so a layout name of blanks alone is refused.
    if (TiraEspacos(P.valor(QStringLiteral("descricao"))).isEmpty())
      P.recusa(QStringLiteral(" descrição não pode ficar em branco !!!"), QStringLiteral("descricao"),
               QStringLiteral("ERRO"));
  } else if (n == u"perfilbancostr") perfilbancostr(P);
  else if (n == u"envelope") envelope(P);
  else return false;
  return true;
}
