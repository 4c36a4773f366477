/*
 * Loads what the organizer shows from the database: the choice lists, the switches for its panels,
 * one activity as texts keyed by column name, and the activity tied to a document reference. The
 * functions share no state here and need no order among themselves; each works on the connection
 * it is given. A lookup without a match comes back as an empty map or a zero Recno, which the
 * caller has to test.
 */
#include "organizer/OrganizadorJanela.h"

#include <algorithm>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "organizer/OrganizadorSql.h"

ListasOrganizador CarregaListasOrganizador(TZConnection* Rede, const QString& Apelido) {
  ListasOrganizador l;
  // The third column is 1 during a vacation: a null start counts as already begun, while a null
  // end means no vacation.
  for (const QStringList& c : LinhasOrganizador(
           Rede, QStringLiteral("select apelido,setor,(feriasfim is not null and feriasfim>=curdate() and "
                                "(feriasinicio is null or feriasinicio<=curdate())) from vendedor where apelido not "
                                "like 'CALIMO%' and (demissao is null or demissao=0) and (direitosenha is not null)"))) {
    // The sector is taken before the vacation test, so one whose users are all away is still
    // listed.
    const QString setor = c.value(1).trimmed();
    if (!setor.isEmpty() && !l.Setores.contains(setor)) l.Setores << setor;
    if (c.value(2) == u"1") continue;  // on vacation today
    l.Usuarios << c.value(0);
  }
  // The current user is offered even when on vacation or left out by the query; the comparison is
  // case-sensitive.
  if (!Apelido.isEmpty() && !l.Usuarios.contains(Apelido)) l.Usuarios << Apelido;
  for (const QStringList& c :
       LinhasOrganizador(Rede, QStringLiteral("select nomeatividade,visivel is null or visivel<>'N' from icatividade"))) {
    // Hidden kinds stay in this full list; a null visivel counts as visible.
    l.Atividades << PrimeiraMaiuscula(c.value(0));
    if (c.value(1) == u"1") l.AtividadesVisiveis << PrimeiraMaiuscula(c.value(0));
  }
  for (const QStringList& c : LinhasOrganizador(Rede, QStringLiteral("select assunto from assunto")))
    l.Assuntos << c.value(0);
  for (const QStringList& c : LinhasOrganizador(Rede, QStringLiteral("select prioridade from priori")))
    l.Prioridades << c.value(0);
  // Prioridades is left unsorted, in the order the server returned it.
  l.Atividades.sort(Qt::CaseInsensitive);
  l.AtividadesVisiveis.sort(Qt::CaseInsensitive);
  l.Assuntos.sort(Qt::CaseInsensitive);
  return l;
}

// Multiplying first keeps the precision: 455 gives 318, where dividing first would give 280.
int AlturaDoHistoricoCompleto(int AlturaPainel) { return AlturaPainel * 70 / 100; }

VisibilidadeOrganizador VisibilidadeDaConfiguracao(TZConnection* Rede) {
  const auto liga = [Rede](const char* chave) { return ConfigRedeAtiva(QLatin1String(chave), QString(), Rede); };
  VisibilidadeOrganizador v;
  v.Assunto = liga("orvantaassuntoespecificovisivel");
  v.Solucao = liga("orvantasolucaovisivel");
  v.Relacionado = liga("orvantarelacionadovisivel");
  v.Valor = liga("orvantavalorvisivel");
  v.Prazo = liga("orvantaprazovisivel");
  v.Prioridade = liga("orvantaprioridadevisivel");
  v.Contato = liga("orvantacontatovisivel");
  v.AtividadeNaDireita = liga("orvantadireitaatividade");
  return v;
}

AtividadeOrganizador CarregaAtividadeOrganizador(TZConnection* Rede, const QString& TabelaAtividade,
                                                 const QString& Numero) {
  // Each name is both the key in the result and the source of its select expression, matched by
  // position.
  static const char* const colunas[] = {
      "recno",   "numero",   "atendente", "cliente", "contato",   "sistema",       "versao",     "prioridade",
      "responsavel", "total", "resumoproblema", "previsaoconclusao", "retornocliente", "empresa", "prazoconclusao",
      "objeto",  "alerta",   "assunto",   "perfil",  "solucao",   "problema",      "situacao",   "setor",
      "privado", "cobradocalimo", "inicio", "fim", "prazocompleto", "inicio_s", "fim_s", "previsaoconclusao_s",
      "retornocliente_s", "prazoconclusao_s"};
  QStringList sel;
  for (const char* c : colunas) {
    const QString n = QLatin1String(c);
    // The full deadline is year first with seconds; a name ending in "_s" is its column with a
    // four-digit year and seconds, so "inicio_s" formats inicio.
    if (n == u"prazocompleto")
      sel << QStringLiteral("date_format(prazoconclusao,'%Y-%m-%d %T')");
    else if (n.endsWith(u"_s"))
      sel << QStringLiteral("date_format(%1,'%d/%m/%Y %T')").arg(n.chopped(2));
    else if (n == u"inicio" || n == u"fim" || n == u"previsaoconclusao" || n == u"retornocliente" ||
        n == u"prazoconclusao" || n == u"alerta")
      sel << QStringLiteral("date_format(%1,'%d/%m/%y %H:%i')").arg(n);
    else
      sel << n;
  }
  // A table name cannot be bound, so the caller's text only chooses between two fixed names;
  // anything but "concluid" reads atendcli.
  const QString tabela = TabelaAtividade == u"concluid" ? QStringLiteral("concluid") : QStringLiteral("atendcli");
  const auto linhas = LinhasOrganizador(
      Rede, QStringLiteral("select ") + sel.join(u',') + QStringLiteral(" from ") + tabela +
                QStringLiteral(" where numero=:numero limit 0,1"),
      {{QStringLiteral("numero"), Numero}});
  AtividadeOrganizador a;
  // Leaving here keeps the map empty, as first() below needs a row.
  if (linhas.isEmpty()) return a;
  for (int i = 0; i < int(std::size(colunas)); ++i) a.insert(QLatin1String(colunas[i]), linhas.first().value(i));
  // The value comes as the program writes a number ("12,5"); its four places are
  // shown at the cent through the money type (2,675 in double is 2,67499…).
  a[QStringLiteral("total")] =
      TextoDinheiro(ArredondaDinheiro(Currency(DecimalDoTexto(a.value(QStringLiteral("total"))).value_or(0))));
  return a;
}

AtividadeDoDocumento ProcuraAtividadeDoDocumento(TZConnection* Rede, const QString& Documento) {
  AtividadeDoDocumento r;
  if (Documento.isEmpty()) return r;
  const auto recno = [Rede](const QString& objeto) {
    return LinhasOrganizador(Rede, QStringLiteral("select recno from atendcli where objeto=:objeto order by recno "
                                                  "limit 0,1"),
                             {{QStringLiteral("objeto"), objeto}})
        .value(0)
        .value(0)
        .toInt();
  };
  r.Recno = recno(Documento);
  if (r.Recno) return r;
  // The short reference runs from the fifth character to the bracket: "ABC-123[x]" gives "123",
  // and without a bracket the rest is taken. A bracket before the fifth character gives length
  // zero, since a negative one would make mid() take the rest.
  const int colchete = Documento.indexOf(u'[');
  const QString curta = Documento.mid(4, colchete < 0 ? -1 : std::max(0, colchete - 4));
  if (curta.isEmpty()) return r;  // an empty reference would name every activity without a document
  r.Recno = recno(curta);
  // Tells the caller that only the shortened reference matched.
  r.PelaReferenciaCurta = r.Recno != 0;
  return r;
}
