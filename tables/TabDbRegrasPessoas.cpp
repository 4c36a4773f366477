// Before-post rules of the small registers around customers, staff and the
// organizer: referral sources and media, customer types, sectors, functions,
// departments, activities, subjects, surveys, postal dispatches, kitchen notes,
// status and type lists, titles, extra lists, profile groups, modules, web types,
// the collection module's activity profiles and the training material.
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "tables/TabDbRegras.h"
#include "tables/TabDbRegrasPostagem.h"

namespace {

// Each rule below reads the fields of the row being posted, refuses the first value that fails and
// only then writes back normalised or looked-up values. No rule returns after recusa; the lines
// that follow read on as if the check had passed, so they count on a refusal ending the post. The
// order of the checks therefore decides which message a row with several faults gets.
// RegrasPessoas picks the rule by table name, and lookups hand their columns back through the
// shared ResultadoLocaliza.
const QString kErro = QStringLiteral("ERRO");
const QString kOk = QStringLiteral("OK");
const QString kJaExisteTexto = QStringLiteral(", Já existe um descrição com esse texto verifique !!!");

// Judges what TiraEspacos leaves of the field, where many rules here test the raw value with
// isEmpty().
bool branco(const PostagemTabela& P, const char* Campo) {
  return TiraEspacos(P.valor(QString::fromLatin1(Campo))).isEmpty();
}

void indica(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("indicacao"));
  if (v.contains(u'\'')) P.recusa(QStringLiteral(", não é permitido apóstrofo no Nome !!!"), "indicacao", kErro);
  if (TiraEspacos(v).isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco, Verifique !!!"), {}, kErro);
  // Written last, so both checks judge the text as typed and a refused row keeps it unchanged.
  P.poe(QStringLiteral("indicacao"), PrimeiraMaiuscula(v));
}

void tipocli(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("tipo"));
  if (v.contains(u'\'')) P.recusa(QStringLiteral(", não é permitido Apóstrofo no Nome !!!"), {});
  if (v.isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco, Verifique !!!"), {});
  // By now the value is neither empty nor holds an apostrophe, so the lookup runs only on text
  // that passed both checks.
  if (P.achado(QStringLiteral("tipocli"), QStringLiteral("tipo"), v, true))
    P.recusa(QStringLiteral(", já existe esse tipo de cliente cadastrado, impossível duplicar, Verifique !!!"), {});
}

void setor(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("Descricao"));
  if (v.contains(u'\'')) P.recusa(QStringLiteral(", não é permitido Apóstrofo no setor !!!"), {});
  if (v.isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco, Verifique !!!"), {});
  // The same text may still exist as a function or department: the search covers the setor table
  // only.
  if (P.duplicado(QStringLiteral("setor"), QStringLiteral("descricao"), v))
    P.recusa(kJaExisteTexto, "Descricao", kErro);
}

void funcao(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("Descricao"));
  if (v.contains(u'\'')) P.recusa(QStringLiteral(" não é permitido Apóstrofo !!!"), {});
  if (v.isEmpty()) P.recusa(QStringLiteral(", descrição não pode ficar em branco !!!"), "Descricao");
  // The number is sought only once the description has passed, so a row refused above never gets
  // as far as taking one.
  P.proximoNumeroLivre(QStringLiteral("funcao"), QStringLiteral("id_funcao"), QStringLiteral("Id_funcao"));
}

void departamento(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("descricao"));
  if (v.isEmpty())
    P.recusa(QStringLiteral(", nome do departamento não pode ficar em branco, verifique !!!"), "descricao", kErro);
  // Comes after the empty check, so a missing name gets its own message and not the one about a
  // repeated description.
  if (P.duplicado(QStringLiteral("departamento"), QStringLiteral("descricao"), v))
    P.recusa(QStringLiteral(", já existe um descrição com esse texto verifique !!!"), "descricao", kErro);
}

void atividad(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("atividade"));
  // The check names the character itself; the post only ends here, on the grid.
  if (VerificaCaracteresProibidos(P.Sessao.Apelido(), v, QStringLiteral("'"))) P.encerraEm(FocoRecusa::GradePrincipal);
  // An empty value holds no apostrophe, so it gets past the check above and is caught here.
  if (v.isEmpty()) P.recusa(QStringLiteral(" não pode ficar em branco, Verifique !!!"), {});
}

void assunto(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("assunto"));
  if (TiraEspacos(v).isEmpty())
    P.recusa(QStringLiteral(" nome do assunto não pode ficar em branco !!!"), "assunto", kErro);
  if (v.contains(u'\'')) P.recusa(QStringLiteral(" não é permitido Apóstrofo !!!"), "assunto");
  // The columns asked for come back in ResultadoLocaliza counted from 1, so [1] is the recno of
  // the subject found.
  if (P.existe(QStringLiteral("assunto"), QStringLiteral("assunto"), v, QStringLiteral("recno,exibirsite"))) {
    // Finding the text is no duplicate when it is the row itself: editing recno 12 without
    // changing its subject finds 12 and passes, while the same text typed in any other row is
    // refused.
    if (ResultadoLocaliza[1] != P.valor(QStringLiteral("recno")))
      P.recusa(QStringLiteral(" já existe um assunto com esta descrição !!!"), {});
    // The row already holds this text, so it must not be listed below as a key that has to be
    // free: the check in the write would look for a subject that is rightly there.
    return;
  }
  // Free when the rules ran: read again under lock in the write, where another
  // workstation may have stored the same subject meanwhile.
  P.ChavesLivres.append({QStringLiteral("assunto"), QStringLiteral("assunto"), v, true});
  const QString site = P.valor(QStringLiteral("exibirsite"));
  // Optional field: left empty it passes, and only a filled value is held against the accepted
  // options.
  if (!site.isEmpty() && !OpcaoDe(site, QStringLiteral(" SN")))
    P.recusa(QStringLiteral(", deve ser Preenchido com (S=Sim ou N=Não) !!"), "exibirsite");
}

void pesquisaper(PostagemTabela& P) {
  const QString nome = P.valor(QStringLiteral("nomepesquisa"));
  if (TiraEspacos(nome).isEmpty())
    P.recusa(QStringLiteral(" nome da pesquisa não pode ficar em branco !!!"), "nomepesquisa", kErro);
  // Detail rows point to a survey by its recno, not by this name, so renaming a survey does not
  // detach its questions.
  if (P.duplicado(QStringLiteral("pesquisaper"), QStringLiteral("nomepesquisa"), nome))
    P.recusa(QStringLiteral(" já existe um nome de pesquisa com essa descrição !!!"), "nomepesquisa");
  const QString tipo = P.valor(QStringLiteral("tipo"));
  if (TiraEspacos(tipo).isEmpty())
    P.recusa(QStringLiteral(" tipo da pesquisa não pode ficar em branco !!!"), "tipo", kErro);
  if (!OpcaoDe(tipo, QStringLiteral("sim ou não , nota")))
    P.recusa(QStringLiteral(" tipo de pesquisa só pode ser (sim ou não) ou (nota) !!!"), {});
}

void correio(PostagemTabela& P) {
  const QString fantasia = P.valor(QStringLiteral("Fantasia"));
  if (fantasia.isEmpty()) P.recusa(QStringLiteral(", cliente não pode ficar em Branco !!!"), "Fantasia", kErro);
  // The dispatch names its customer by fantasia, not by a number, so the text has to match a
  // stored customer.
  if (!P.referenciado(QStringLiteral("cliente"), QStringLiteral("fantasia"), fantasia))
    P.recusa(QStringLiteral(", cliente não cadastrado !!!"), "Fantasia", kErro);
  if (P.valor(QStringLiteral("Objeto")).isEmpty())
    P.recusa(QStringLiteral(", Objeto não pode ficar em Branco !!!"), "Objeto", kErro);
  if (P.valor(QStringLiteral("Meio")).isEmpty())
    P.recusa(QStringLiteral(", Meio de Transporte não pode ficar em Branco !!!"), "Meio", kErro);
  if (P.valor(QStringLiteral("Documento")).isEmpty())
    P.recusa(QStringLiteral(", Documento não pode ficar em Branco !!!"), "Documento", kErro);
  // The rule works one way: a confirmation date needs the name of who confirmed, but a name
  // without a date passes, as does a dispatch with neither.
  if (!P.valor(QStringLiteral("DataHoraConfirmacao")).isEmpty() && P.valor(QStringLiteral("QuemConfirmou")).isEmpty())
    P.recusa(QStringLiteral(", data da confirmação preenchida sem Quem Confirmou !!!"), "QuemConfirmou", kErro);
}

void obscoz(PostagemTabela& P) {
  const QString codigo = P.valor(QStringLiteral("codigo"));
  if (codigo.isEmpty()) P.recusa(QStringLiteral(", o código não pode ficar em branco."), "codigo");
  // The code is what has to be unique here; two notes may carry the same description under
  // different codes.
  if (P.duplicado(QStringLiteral("obscoz"), QStringLiteral("codigo"), codigo))
    P.recusa(QStringLiteral(", já existe uma observação com esse código, verifique !!!"), "codigo");
  if (P.valor(QStringLiteral("Descricao")).isEmpty())
    P.recusa(QStringLiteral(", a descrição não pode ficar em branco."), "Descricao");
}

void extra(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("descricao"));
  if (v.isEmpty()) P.recusa(QStringLiteral(", não pode ficar em branco, Verifique !!!"), {});
  if (v.contains(u'\'')) P.recusa(QStringLiteral(", não é permitido Apóstrofo na Descrição !!!"), {});
  // The rule serves extra1, extra2 and extra3, and P.Nome keeps the search within the table being
  // posted: a description stored in extra1 can be used again in extra2.
  if (P.duplicado(P.Nome, QStringLiteral("descricao"), v))
    P.recusa(QStringLiteral(", descrição já existe, verifique !!!"), "descricao");
}

void perfilgrupo(PostagemTabela& P) {
  const QString v = P.valor(QStringLiteral("Descricao"));
  if (v.isEmpty())
    P.recusa(QStringLiteral(", nome do Grupo Perfil não pode ficar em branco, verifique !!!"), "Descricao", kErro);
  // The loop walks the forbidden characters, not the name, so the message shows the first one in
  // this list's order: for "A>B[" it names [ although > comes first in the text. The braces listed
  // twice change nothing.
  for (const QChar c : QStringLiteral("[](){}|!{}<>&^"))
    if (v.contains(c))
      P.recusa(QStringLiteral(", não é permitido -> ") + c + QStringLiteral(" no Grupo Perfil."), "Descricao");
  if (P.duplicado(QStringLiteral("perfilgrupo"), QStringLiteral("descricao"), v))
    P.recusa(kJaExisteTexto, "Descricao", kErro);
}

void modulos(PostagemTabela& P) {
  // Normalised before the checks, so the blank test on sigla below judges the form that will be
  // stored and not the one typed.
  P.poe(QStringLiteral("sigla"), MaiusculoSemAspas(P.valor(QStringLiteral("sigla"))));
  if (branco(P, "modulo")) P.recusa(QStringLiteral(", Modulo não pode ficar em branco !!!"), "modulo", kErro);
  if (branco(P, "Tech")) P.recusa(QStringLiteral(", Tipo não pode ficar em branco !!!"), "Tech", kErro);
  if (branco(P, "sigla")) P.recusa(QStringLiteral(", Abreviatura não pode ficar em branco !!!"), "sigla", kErro);
}

// Ties an activity of the icatividade register to the user responsible for it. The activity is
// checked in full before the user, and the row takes its description and periodicity from the
// register.
void calimoPerfil(PostagemTabela& P) {
  const QString atividade = P.valor(QStringLiteral("nomeatividade"));
  if (atividade.isEmpty())
    P.recusa(QStringLiteral(", atividade não pode ficar em branco, verifique !!!"), "nomeatividade", kErro);
  if (!P.referenciado(QStringLiteral("icatividade"), QStringLiteral("nomeatividade"), atividade,
                QStringLiteral("recno,descricaoatividade,periodicidade,ativo,tipoatividade")))
    P.recusa(QStringLiteral(", Atividade não existe, verifique !!!"), "nomeatividade", kErro);
  // Positions follow the column list above, counted from 1: recno is 1, descricaoatividade 2,
  // periodicidade 3, ativo 4 and tipoatividade 5. Changing that list shifts these indexes. Both
  // values are copied now because the later lookup on vendedor uses the same shared result.
  const QString descricao = ResultadoLocaliza[2], periodicidade = ResultadoLocaliza[3];
  if (ResultadoLocaliza[4].toUpper() != u"S")
    P.recusa(QStringLiteral(", essa atividade não está ativa, verifique !!!"), "nomeatividade", kErro);
  // An exact comparison, accent and capitals included, unlike the active flag above, which also
  // accepts a lower-case s.
  if (ResultadoLocaliza[5] != u"Automática Calimo")
    P.recusa(QStringLiteral(", essa atividade não está programada para o calimo, verifique !!!"), "nomeatividade",
             kErro);
  // Whatever was typed in these two fields is replaced by the register's values. They are copies:
  // this rule renews them only when the row is posted again.
  P.poe(QStringLiteral("periodicidade"), periodicidade);
  P.poe(QStringLiteral("descricaoatividade"), descricao);
  const QString calimo = P.valor(QStringLiteral("nomecalimo"));
  if (calimo.isEmpty())
    P.recusa(QStringLiteral(", nome do Calimo responsável não pode ficar em branco, verifique !!!"), "nomecalimo",
             kErro);
  // Capitals do not matter and the word may stand anywhere in the name, so "Calimo 2" passes here;
  // it must still be the apelido of a stored vendedor below.
  if (!calimo.toLower().contains(QLatin1String("calimo")))
    P.recusa(QStringLiteral(", só é permitido usuários do tipo Calimo, verifique !!!"), "nomecalimo", kErro);
  if (!P.referenciado(QStringLiteral("vendedor"), QStringLiteral("apelido"), calimo))
    P.recusa(QStringLiteral(", usuário não existe verifique !!!"), "nomecalimo", kErro);
  // A lower-case s is stored as S; an empty flag stays empty and is not refused.
  P.poe(QStringLiteral("ativo"), P.valor(QStringLiteral("ativo")).toUpper());
}

// All three fields are mandatory; with several empty, the message names the first in the order
// title, module, version.
void treinamento(PostagemTabela& P) {
  if (P.valor(QStringLiteral("titulo")).isEmpty())
    P.recusa(QStringLiteral(", título não pode ficar em branco, verifique !!!"), "titulo", kErro);
  if (P.valor(QStringLiteral("modulo")).isEmpty())
    P.recusa(QStringLiteral(", módulo não pode ficar em branco, verifique !!!"), "modulo", kErro);
  if (P.valor(QStringLiteral("versao")).isEmpty())
    P.recusa(QStringLiteral(", versão não pode ficar em branco, verifique !!!"), "versao", kErro);
}

}  // namespace

// Returns true when the table has rules here and the row passed them, and false when the table is
// not one of these, which is no refusal. Names are compared with their capitals, so "Departamento"
// matches and "departamento" does not.
bool RegrasPessoas(PostagemTabela& P) {
  const QString& n = P.Nome;
  if (P.Detalhe) {
    // Detail rows are settled inside this block and never reach the chain of main tables below.
    if (n != u"pesquisaperdet") return false;
    // A question stored under a survey another workstation deleted since the
    // list was read would belong to no survey and never be asked.
    if (!P.principalGravada(QStringLiteral("pesquisaper"), QStringLiteral("recno"),
                            P.valor(QStringLiteral("id_pergunta"))))
      P.recusaEm(FocoRecusa::GradeDetalhe,
                 QStringLiteral(", a pesquisa não existe mais (foi excluída em outra estação): nada foi gravado !!!"),
                 QString());
    // The question is typed in the memo under the detail grid: it takes the focus.
    if (P.valor(QStringLiteral("pergunta")).isEmpty())
      P.recusaEm(FocoRecusa::MemoDetalhe, QStringLiteral(", descrição da pergunta não pode ficar em branco !!!"),
                 "pergunta");
    return true;
  }
  if (n == u"indica") indica(P);
  else if (n == u"ciente") {
    const QString v = P.valor(QStringLiteral("Descricao"));
    if (v.contains(u'\'')) P.recusa(QStringLiteral(", não é permitido Apóstrofo na Descrição !!!"), {});
    if (v.isEmpty()) P.recusa(QStringLiteral(" mídia de indicação não pode ficar em branco, Verifique !!!"), {});
  } else if (n == u"tipocli") tipocli(P);
  else if (n == u"setor") setor(P);
  else if (n == u"funcao") funcao(P);
  else if (n == u"Departamento") departamento(P);
  else if (n == u"atividad") atividad(P);
  else if (n == u"assunto") assunto(P);
  else if (n == u"pesquisaper") pesquisaper(P);
  else if (n == u"correio") correio(P);
  else if (n == u"obscoz") obscoz(P);
  else if (n == u"pelstatus" || n == u"peltipo") {
    // The two lists share one check but not its outcome: pelstatus names the field in its refusal,
    // peltipo passes an empty field name, and the messages differ in the leading comma.
    if (P.valor(QStringLiteral("Descricao")).isEmpty())
      P.recusa(n == u"pelstatus" ? QStringLiteral(" descrição não pode ficar em branco !!!")
                                 : QStringLiteral(", descrição não pode ficar em branco !!!"),
               n == u"pelstatus" ? QStringLiteral("Descricao") : QString());
  } else if (n == u"titulo01" || n == u"titulo02") {
    // n is also the table searched, so titulo01 and titulo02 each keep their own descriptions
    // unique and may repeat each other's.
    if (P.duplicado(n, QStringLiteral("descricao"), P.valor(QStringLiteral("Descricao"))))
      P.recusa(kJaExisteTexto, "Descricao", kErro);
  } else if (n == u"extra1" || n == u"extra2" || n == u"extra3") extra(P);
  else if (n == u"perfilgrupo") perfilgrupo(P);
  else if (n == u"modulos") modulos(P);
  else if (n == u"webtipo") {
    if (branco(P, "descricao"))
      P.recusa(QStringLiteral(", descrição não pode ficar em branco !!!"), "descricao", kErro);
  } else if (n == u"CalimoPerfil") calimoPerfil(P);
  else if (n == u"Treinamento") treinamento(P);
  else return false;
  return true;
}
