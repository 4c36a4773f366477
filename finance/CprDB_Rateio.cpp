// The automatic apportionment of an entry: one settled, reconciled share per
// rule of its plan-of-accounts item, run inside the save's transaction.
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "platform/KvSysUtils.h"

namespace {

// The length of recpag.Documento.
constexpr int TamanhoDocumentoRecpag = 20;

struct RegraRateioCpr {
  QString Empresa, Principal, Secundario;
  double Percentual = 0;
};

// The shares of the entry of kind TipoOrigem under Grupo, as a condition on
// recpag and its values.
std::pair<QString, ParametrosSql> parcelasDoGrupo(const QString& Grupo, const QString& TipoOrigem) {
  std::pair<QString, ParametrosSql> r{QStringLiteral("documentoauxiliar=:grupo and tipolancamento='DISTRIBUIDO'"),
                                      {{QStringLiteral("grupo"), Grupo}}};
  if (Grupo.startsWith(QLatin1String("DOC"))) {
    r.first += QStringLiteral(" and tipo=:tipoparcelas");
    r.second.append({QStringLiteral("tipoparcelas"), TipoDasParcelas(TipoOrigem)});
  }
  return r;
}

}  // namespace

bool OutraOrigemDoGrupo(TZConnection* Rede, const QString& Grupo, qint64 Recno) {
  if (Grupo.trimmed().isEmpty() || Grupo.startsWith(QLatin1String("DOC"))) return false;
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select recno from recpag where documentoauxiliar=:grupo and "
                                        "tipolancamento='DISTRIBUIDOR' and recno<>:recno limit 0,1 for update"),
                         {{QStringLiteral("grupo"), Grupo}, {QStringLiteral("recno"), Recno}});
  return !q.IsEmpty();
}

void ExcluiParcelasDoGrupo(TZConnection* Rede, const QString& Grupo, const QString& TipoOrigem, qint64 Recno) {
  if (OutraOrigemDoGrupo(Rede, Grupo, Recno)) return;
  const auto [onde, parametros] = parcelasDoGrupo(Grupo, TipoOrigem);
  ExecutaSqlLancamento(QStringLiteral("delete from recpag where ") + onde, parametros, Rede);
}

bool ExistemParcelasDoGrupo(TZConnection* Rede, const QString& Grupo, const QString& TipoOrigem) {
  const auto [onde, parametros] = parcelasDoGrupo(Grupo, TipoOrigem);
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede, QStringLiteral("select recno from recpag where ") + onde + QStringLiteral(" limit 0,1"),
                         parametros);
  return !q.IsEmpty();
}

bool TCprArquivos::ratAutomatico(const QString& Recno, bool LinhaAtual) {
  // The shares follow the entry as stored now, read again under its lock after
  // its update: the columns this edit left alone hold what another workstation
  // wrote since the list was read (an amount, a due date), not this user's copy.
  TZQuery gravado(sessao_.Rede);
  releLancamento(gravado, QStringLiteral("*"), Recno);
  const auto texto = [&gravado](const char* Campo) {
    const TField* f = gravado.FindField(QLatin1String(Campo));
    return f ? f->AsString() : QString();
  };
  const auto valor = [&gravado](const char* Campo) {
    const TField* f = gravado.FindField(QLatin1String(Campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
  };
  const auto data = [&gravado](const char* Campo) {
    const TField* f = gravado.FindField(QLatin1String(Campo));
    return f && !f->IsNull() ? f->Value().toDate() : QDate();
  };
  // A share is never apportioned again.
  if (texto("Tipolancamento").trimmed().toUpper() == u"DISTRIBUIDO") return false;
  // A new group code is drawn on every run, kept or not.
  QString erro;
  const QString novo =
      ProximoNumeroConexao(SorteioFinanceiro(sessao_), texto("Empresa"), QStringLiteral("RTA"), QStringLiteral("recpag"), &erro);
  if (novo.isEmpty()) throw EDatabaseError(QStringLiteral("RTA: ") + erro);
  const QString grupoAtual = texto("Documentoauxiliar");
  const QString grupo = grupoAtual.trimmed().isEmpty() ? novo : grupoAtual;
  // The shares are named after the group; a code the entry already had that
  // leaves no room in the document for the share's number (a service order's
  // "OS-00000009/a0") names them by the code drawn above, the group still tying
  // them to the entry: the save no longer fails on a document too long.
  const QString nome = DocumentoParcela(grupo, 1, 1).size() <= TamanhoDocumentoRecpag ? grupo : novo;
  const QString item = texto("Custosecundario");
  const QString empresa = texto("Empresa");

  // The rules of the item; when its first rule names a company, only the
  // rules of the entry's company (the check, the count and the shares agree).
  const QString primeira = primeiroCpr(
      QStringLiteral("select concat('=',coalesce(empresarateio,'')) from rateio where secundario=:item order by recno "
                     "limit 0,1"),
      {{QStringLiteral("item"), item}});
  if (primeira.isEmpty()) return false;
  const bool porEmpresa = !primeira.mid(1).trimmed().isEmpty();
  QList<RegraRateioCpr> regras;
  {
    TZQuery q(sessao_.Rede);
    ParametrosSql p = {{QStringLiteral("item"), item}};
    QString sql = QStringLiteral("select empresa,principalratiar,secundarioratiar,percentual from rateio where "
                                 "secundario=:item");
    if (porEmpresa) {
      sql += QStringLiteral(" and empresarateio=:empresa");
      p.append({QStringLiteral("empresa"), empresa});
    }
    AbreConsultaParametros(&q, sessao_.Rede, sql + QStringLiteral(" order by recno"), p);
    for (q.First(); !q.Eof(); q.Next())
      regras.append({q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(), q.Fields(3)->AsFloat()});
  }
  if (regras.isEmpty()) return false;
  // A code another origin holds (a distribution's other instalment, another
  // company's order of the same number) keeps the shares under it as they are:
  // removing them would take that origin's along, and shares written beside
  // them could never be told from this entry's own. The entry keeps the code,
  // its link to the distribution or the order, and is left unapportioned.
  if (OutraOrigemDoGrupo(sessao_.Rede, grupoAtual, Recno.toLongLong())) return false;

  // The shares of an earlier run, named the old ways by the document's digits
  // or by the entry's record. Only shares go: an entry of its own that bears
  // such a name (a supplier's "RT-77" beside this entry's "NF 77") is no share
  // and stays.
  QString digitos;
  for (QChar c : texto("Documento"))
    if (c.isDigit()) digitos += c;
  ExecutaSqlLancamento(QStringLiteral("delete from recpag where documento=:documento and tipolancamento='DISTRIBUIDO'"),
                       {{QStringLiteral("documento"), QString(QStringLiteral("RT-") + digitos)}}, sessao_.Rede);
  ExecutaSqlLancamento(QStringLiteral("delete from recpag where documento like :documento and "
                                      "tipolancamento='DISTRIBUIDO'"),
                       {{QStringLiteral("documento"),
                         QString(QStringLiteral("RT-") + QStringLiteral("%1").arg(Recno.toLongLong(), 13, 10, QLatin1Char('0')) +
                                 u'%')}},
                       sessao_.Rede);
  // An entry without a group code has no shares of its own to remove.
  if (!grupoAtual.trimmed().isEmpty())
    ExcluiParcelasDoGrupo(sessao_.Rede, grupoAtual, texto("Tipo"), Recno.toLongLong());

  MostraAlerta(QStringLiteral("Efetivando Rateio Automático"));
  const MomentoServidor agora = AgoraServidor(sessao_.Rede);
  const QDateTime momento = DateTimeToQDateTime(agora.DataHora);
  const QDate vencimento = data("DATAVENCIMENTO");
  const QString tipo = TipoDasParcelas(texto("Tipo"));
  QList<double> percentuais;
  for (const RegraRateioCpr& r : regras) percentuais.append(r.Percentual);
  const QList<ValoresParcela> valores = ValoresDasParcelas(percentuais, valor("VALORPREVISTO"), valor("VALORREAL"));
  int n = 1;
  for (const RegraRateioCpr& r : regras) {
    const ValoresParcela& v = valores[n - 1];
    insereComId(
        QStringLiteral("insert into recpag (Empresa,cliente,Documento,DataDocumento,DataVencimento,ValorPrevisto,"
                       "DataPagamento,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,operador,"
                       "datahoraatualizado,ClienteConta,TipoLancamento,NumeroDocumento,documentoauxiliar,Historico) "
                       "values (:empresa,:cliente,:documento,:emissao,:vencimento,:previsto,:pagamento,:real,'SIM',"
                       ":tipo,:secundario,:principal,:forma,'Calimo',:agora,:conta,'DISTRIBUIDO',:numero,:grupo,"
                       ":historico)"),
        {{QStringLiteral("empresa"), r.Empresa},
         {QStringLiteral("cliente"), texto("Cliente")},
         {QStringLiteral("documento"), DocumentoParcela(nome, n, int(regras.size()))},
         {QStringLiteral("emissao"), DateToQDate(agora.Data)},
         {QStringLiteral("vencimento"), vencimento},
         {QStringLiteral("previsto"), v.Previsto},
         {QStringLiteral("pagamento"), vencimento},
         {QStringLiteral("real"), v.Real},
         {QStringLiteral("tipo"), tipo},
         {QStringLiteral("secundario"), r.Secundario},
         {QStringLiteral("principal"), r.Principal},
         {QStringLiteral("forma"), texto("Formapagamento")},
         {QStringLiteral("agora"), momento},
         {QStringLiteral("conta"), texto("Clienteconta")},
         {QStringLiteral("numero"), texto("Numerodocumento")},
         {QStringLiteral("grupo"), grupo},
         {QStringLiteral("historico"), texto("historico")}});
    ++n;
  }
  // The entry becomes the origin of its shares.
  ExecutaSqlLancamento(QStringLiteral("update recpag set tipolancamento='DISTRIBUIDOR',operador=:operador,"
                                      "DocumentoAuxiliar=:grupo,DataHoraAtualizado=:agora where recno=:recno"),
                       {{QStringLiteral("operador"), sessao_.Apelido()},
                        {QStringLiteral("grupo"), grupo},
                        {QStringLiteral("agora"), momento},
                        {QStringLiteral("recno"), Recno.toLongLong()}},
                       sessao_.Rede);
  if (LinhaAtual) {
    poeSemEventos("Tipolancamento", QStringLiteral("DISTRIBUIDOR"));
    poeSemEventos("Documentoauxiliar", grupo);
    poeSemEventos("Operador", sessao_.Apelido());
    poeSemEventos("datahoraatualizado", momento);
  }
  MostraAlerta(QString());
  return true;
}
