/*
 * Builds the MDF-e from the database rows, and guards a document's number and state while several
 * stations may work on the same row. GerarMDFe drives the build: MontaManifesto fills a Manifesto
 * from danfemdfe and its side tables, the component signs it, and the key and XML go back to the
 * row. The state they all share is the column autorizacao: ReservaEnvioTransporte turns a blank
 * one into Pendente, DevolveEnvioTransporte undoes that, and GravaColunasNaSituacao writes only
 * while the state is still the one read. The functions that take a table name work on any table
 * with the columns they use.
 */
#include "fiscal/mdfe/MdfeMontagem.h"

#include <QTimeZone>

#include "common/UntFuncoesGenericas_Municipio.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/KvDFeException.h"
#include "fiscal/mdfe/KvMDFeServicos.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"

namespace mdfetela {

namespace {

// The code is the position in the list, counted from 1, so the order of the texts in each call is
// part of the rule and a new one cannot be put in the middle. The comparison is exact, accents and
// case included: "Aquaviário" is third among the modals and gives 3, while "aquaviario" gives the
// fallback.
int codigoNaTabela(const QString& texto, std::initializer_list<const char16_t*> textos, int outro) {
  int i = 1;
  for (const char16_t* t : textos) {
    if (texto == QStringView(t)) return i;
    ++i;
  }
  return outro;
}

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

// A stored date-time as the shop's local time in the issuer's zone.
QDateTime dataHoraMontagem(const QVariant& v, const QTimeZone& fuso) {
  const QDateTime d = v.toDateTime();
  // A date before the year 2000 counts as not filled in and gives an invalid date-time, the same
  // as a null column.
  if (!d.isValid() || d.date().year() < 2000) return {};
  // The clock reading is kept and only the zone is attached; nothing is converted. A stored 14:30
  // stays 14:30 in the issuer's state, whatever zone the computer is in.
  return QDateTime(d.date(), d.time(), fuso);
}

// The city's IBGE code by its name and state (names repeat across states).
int codigoCidadeMontagem(TZConnection* rede, const QString& cidade, const QString& uf) {
  return CodigoMunicipio(rede, uf.trimmed().toUpper(), cidade.trimmed()).toInt();
}

// Serves both the traction vehicle and the trailers. It leaves tpRod unset, because MontaManifesto
// fills that for the traction vehicle only. Null numeric columns come out as 0.
mdfe::Veiculo veiculoMontagem(const QVariantMap& v) {
  mdfe::Veiculo r;
  r.cInt = v.value(QStringLiteral("id_veiculo")).toString();
  r.placa = v.value(QStringLiteral("placa")).toString().trimmed();
  r.renavam = kvfiscal::SomenteDigitos(v.value(QStringLiteral("renavam")).toString());
  r.tara = v.value(QStringLiteral("tarakg")).toInt();
  r.capKG = v.value(QStringLiteral("capacidadekg")).toInt();
  r.capM3 = v.value(QStringLiteral("capacidadem3")).toInt();
  r.tpCar = CodigoTpCar(v.value(QStringLiteral("tipocarroceria")).toString());
  r.UF = v.value(QStringLiteral("uf")).toString().trimmed();
  return r;
}

}  // namespace

// Only the exact text for own cargo gives 2; an empty or unknown text falls to 1.
int CodigoTpEmit(const QString& t) { return t == u"Transporta Carga Própria" ? 2 : 1; }
int CodigoModal(const QString& t) {
  return codigoNaTabela(t, {u"Rodoviário", u"Aéreo", u"Aquaviário", u"Ferroviário"}, 1);
}
QString CodigoTpRod(const QString& t) {
  // The code is a two-digit text: "VAN" is fourth and gives "04", and a text outside the list
  // gives "06".
  return doisDigitos(codigoNaTabela(t, {u"Truck", u"Toco", u"Cavalo mecânico", u"VAN", u"Utilitário"}, 6));
}
QString CodigoTpCar(const QString& t) {
  // The fallback here is 0, so an unknown or empty body type becomes "00" and not a code after the
  // last one.
  const int c = codigoNaTabela(t, {u"Aberta", u"Fechada/Baú", u"Granerela", u"Porta-Contêiner", u"Sider"}, 0);
  return doisDigitos(c);
}
int CodigoTpUnidTransp(const QString& t) {
  return codigoNaTabela(t, {u"Rodoviário tração", u"Rodoviário Reboque", u"Navio", u"Balsa", u"Aeronave", u"Vagão"}, 7);
}
int CodigoTpUnidCarga(const QString& t) { return codigoNaTabela(t, {u"Container", u"ULD", u"Pallet"}, 4); }
// Written out because the codes do not follow a list from 1: they start at "00", and "03" is left
// for a text that is none of the four, an empty one included.
QString CodigoUnidadePeso(const QString& t) {
  if (t == u"M3") return QStringLiteral("00");
  if (t == u"KG") return QStringLiteral("01");
  if (t == u"TON") return QStringLiteral("02");
  if (t == u"LT") return QStringLiteral("04");
  return QStringLiteral("03");
}

void RecusaValorNegativo(const QVariantMap& Linha, std::initializer_list<ValorDoDocumento> Valores,
                         const QString& Prefixo, const QString& Documento) {
  for (const ValorDoDocumento& v : Valores) {
    // The column is looked up in lower case to match the rows of LinhasMDFe. A missing or null
    // column reads as 0 and passes; the first negative value in the order given raises, and the
    // later ones are not looked at.
    const double valor = Linha.value(QString::fromLatin1(v.Coluna).toLower()).toDouble();
    if (valor < 0)
      throw EKvDFeException(Prefixo + QStringLiteral("o valor \"") + QString::fromUtf8(v.Rotulo) + QStringLiteral("\" ") +
                            Documento + QStringLiteral(" está negativo (") + FormatFloat(QStringLiteral("#,##0.00"), valor) +
                            QStringLiteral("): corrija-o antes de gerar o documento. Operação abortada!"));
  }
}

// Reads the whole result into memory, so the query is closed before the caller runs others for
// each row. An empty list means no rows, but also a query that AbreConsultaParametros reported as
// not opened.
QList<QVariantMap> LinhasMDFe(TZConnection* Conexao, const QString& Sql, const QVariantMap& Parametros) {
  ParametrosSql p;
  for (auto it = Parametros.cbegin(); it != Parametros.cend(); ++it) p << ParametroSql{it.key(), it.value()};
  QList<QVariantMap> r;
  TZQuery q(Conexao);
  if (!AbreConsultaParametros(&q, Conexao, Sql, p)) return r;
  const int n = q.FieldCount();
  while (!q.Eof()) {
    QVariantMap l;
    // Names are stored in lower case so that callers need not know how the database returns them.
    // When a join gives two columns of one name, the later one stays.
    for (int i = 0; i < n; ++i) l.insert(q.Fields(i)->FieldName().toLower(), q.Fields(i)->Value());
    r << l;
    q.Next();
  }
  return r;
}

// Transport and cargo units sit in one table as two levels: a "T" row points to the document
// through id_referencia, and a "C" row points to its transport unit through the same column. The
// seals hang on the id_undtransporte of either level, told apart by destinolacre. An empty Tipo
// reads the rows of every type.
std::vector<mdfe::UnidadeTransporte> UnidadesDaReferencia(TZConnection* Rede, const QVariant& IdReferencia,
                                                          const QString& Tipo) {
  const QString doTipo = Tipo.isEmpty() ? QString() : QStringLiteral(" and tipo=:t");
  auto lacres = [&](const QVariant& unidade, const char* destino) {
    QStringList r;
    QVariantMap par{{QStringLiteral("u"), unidade}, {QStringLiteral("d"), QString::fromUtf8(destino)}};
    // The parameter is bound only when the filter is in the text, so that the two always agree.
    if (!Tipo.isEmpty()) par.insert(QStringLiteral("t"), Tipo);
    for (const QVariantMap& l :
         LinhasMDFe(Rede,
                    QStringLiteral("select numerolacre from lacres where id_undtransporte=:u and destinolacre=:d") +
                        doTipo + QStringLiteral(" order by recno"),
                    par))
      r << l.value(QStringLiteral("numerolacre")).toString().trimmed();
    return r;
  };
  auto linhas = [&](const QVariant& referencia, const char* destino) {
    QVariantMap par{{QStringLiteral("r"), referencia}, {QStringLiteral("d"), QString::fromUtf8(destino)}};
    if (!Tipo.isEmpty()) par.insert(QStringLiteral("t"), Tipo);
    return LinhasMDFe(Rede,
                      QStringLiteral("select * from unidadetransportecarga where id_referencia=:r and destino=:d") +
                          doTipo + QStringLiteral(" order by recno"),
                      par);
  };
  std::vector<mdfe::UnidadeTransporte> r;
  for (const QVariantMap& t : linhas(IdReferencia, "T")) {
    mdfe::UnidadeTransporte u;
    u.tpUnidTransp = CodigoTpUnidTransp(t.value(QStringLiteral("tipotransporte")).toString());
    u.idUnidTransp = t.value(QStringLiteral("identificacao")).toString().trimmed().toUpper();
    const QVariant idUnidade = t.value(QStringLiteral("id_undtransporte"));
    u.lacres = lacres(idUnidade, "Transporte");
    // The id of the transport unit takes the place of the document's here, which is how the second
    // level is reached.
    for (const QVariantMap& c : linhas(idUnidade, "C")) {
      mdfe::UnidadeCarga k;
      k.tpUnidCarga = CodigoTpUnidCarga(c.value(QStringLiteral("tipotransporte")).toString());
      k.idUnidCarga = c.value(QStringLiteral("identificacao")).toString().trimmed().toUpper();
      // The seals of a cargo unit are found by its own id, not by that of the transport unit
      // around it.
      k.lacres = lacres(c.value(QStringLiteral("id_undtransporte")), "Carga");
      k.qtdRat = c.value(QStringLiteral("qtderateada")).toDouble();
      u.cargas.push_back(k);
    }
    u.qtdRat = t.value(QStringLiteral("qtderateada")).toDouble();
    r.push_back(u);
  }
  return r;
}

// The keys of Colunas go into the statement as column names and only the values are bound, so the
// keys must be fixed names from the code, and there must be at least one. With autorizacao and xml
// the text becomes "set autorizacao=:autorizacao,xml=:xml".
void GravaColunasLinha(TZConnection* Rede, const QString& Tabela, int Recno, const QVariantMap& Colunas) {
  QStringList sets;
  ParametrosSql p;
  for (auto it = Colunas.cbegin(); it != Colunas.cend(); ++it) {
    sets << it.key() + QStringLiteral("=:") + it.key();
    p << ParametroSql{it.key(), it.value()};
  }
  // The underscore keeps this parameter apart from one for a column named recno.
  p << ParametroSql{QStringLiteral("recno_"), Recno};
  ExecutaSqlLancamento(
      QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + sets.join(u',') + QStringLiteral(" where recno=:recno_"),
      p, Rede);
}

// Draws the next number and stores it on the row only while the row has none. A returned number is
// the one stored. An empty return comes with Outro filled when another station numbered the row
// first, or with Erro when the draw or the database failed.
QString NumeraLinhaFiscal(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo,
                          const QString& Tabela, int Recno, QString* Outro, QString* Erro) {
  QString nf, outro, erro;
  try {
    ExecutaLancamento(
        [&] {
          // Both results are emptied at the start of the block, so nothing from an earlier run of
          // it could remain.
          nf.clear();
          outro.clear();
          nf = ProximoNumeroConexao(Quem, Empresa, Tipo, Tabela, &erro);
          // No number was drawn, so the row is left alone; the reason is already in erro.
          if (nf.isEmpty()) return;
          // The test for a blank nf is inside the update itself, so the check and the write are
          // one step. Zero rows changed means that the row got a number in the meantime, or is
          // gone.
          if (ExecutaSqlLancamentoContando(QStringLiteral("update ") + Tabela +
                                               QStringLiteral(" set nf=:nf where recno=:r and coalesce(trim(nf),'')=''"),
                                           {{QStringLiteral("nf"), nf}, {QStringLiteral("r"), Recno}}, Quem.Conexao) > 0)
            return;
          const QList<QVariantMap> l =
              LinhasMDFe(Quem.Conexao, QStringLiteral("select nf from ") + Tabela + QStringLiteral(" where recno=:r for update"),
                         {{QStringLiteral("r"), Recno}});
          outro = l.isEmpty() ? QString() : l.first().value(QStringLiteral("nf")).toString().trimmed();
          // Leaving by an exception, and not by a return, makes ExecutaLancamento see the block as
          // refused, so the number just drawn is not kept as a normal result. The number found on
          // the row has already been put in outro for the caller.
          throw ERecusaLancamento(outro);
        },
        Quem.Conexao);
  } catch (const ERecusaLancamento&) {
    nf.clear();
  } catch (const EDatabaseError& e) {
    nf.clear();
    erro = e.Message();
  }
  if (Outro) *Outro = outro;
  if (Erro) *Erro = erro;
  return nf;
}

QString RecusaNumeracaoFiscal(const QString& Documento, const QString& Tipo, const QString& Outro,
                              const QString& Erro) {
  // The other station's number decides first: with it the document is already being handled there,
  // and any error text is not shown.
  if (!Outro.isEmpty())
    return QStringLiteral(", ") + Documento + QStringLiteral(" recebeu o número [") + Outro +
           QStringLiteral("] em outra estação, que o está enviando: nada foi enviado aqui; consulte-o antes de enviar "
                          "de novo.");
  return QStringLiteral(", não foi possível gerar o número do documento (") + Tipo + QStringLiteral("): ") + Erro +
         QStringLiteral(" !!!");
}

// Writes the columns only if the state is still the one the caller read before its long call to
// the authority. On a match agora is cleared, so a written row returns empty; otherwise the state
// found is returned for the message, or "excluído" when the row is gone.
QString GravaColunasNaSituacao(TZConnection* Rede, const QString& Tabela, int Recno, const QString& Lida,
                               const QVariantMap& Colunas) {
  QString agora;
  ExecutaLancamento(
      [&] {
        // The row is read with "for update" so that it stays locked from the comparison to the
        // write; without the lock another station could change the state between the two.
        const QList<QVariantMap> l = LinhasMDFe(
            Rede, QStringLiteral("select coalesce(autorizacao,'') as autorizacao from ") + Tabela +
                      QStringLiteral(" where recno=:r for update"),
            {{QStringLiteral("r"), Recno}});
        if (l.isEmpty()) {
          agora = QStringLiteral("excluído");
          return;
        }
        agora = l.first().value(QStringLiteral("autorizacao")).toString().trimmed();
        if (agora == Lida.trimmed()) {
          agora.clear();
          GravaColunasLinha(Rede, Tabela, Recno, Colunas);
        }
      },
      Rede);
  return agora;
}

QString RecusaSituacaoDaConsulta(const QString& Documento, const QString& Numero, const QString& Agora,
                                 const QString& Resposta) {
  return QStringLiteral(", ") + Documento + QStringLiteral(" [") + Numero + QStringLiteral("] passou a [") + Agora +
         QStringLiteral("] em outra estação enquanto a Sefaz era consultada: a situação [") + Resposta +
         QStringLiteral("] da consulta não foi gravada !!!");
}

QString RecusaSituacaoDoEnvio(const QString& Documento, const QString& Numero, const QString& Agora) {
  return QStringLiteral(", ") + Documento + QStringLiteral(" [") + Numero + QStringLiteral("] passou a [") + Agora +
         QStringLiteral("] em outra estação enquanto era enviado à Sefaz: a autorização deste envio não foi "
                        "gravada !!!");
}

bool MarcaSemSituacao(TZConnection* Rede, const QString& Tabela, int Recno, const QString& Estado) {
  // The condition on a blank state is part of the update, so when two stations try at once only
  // one changes the row and gets true. A null state and one of spaces both count as blank.
  return ExecutaSqlLancamentoContando(QStringLiteral("update ") + Tabela +
                                          QStringLiteral(" set autorizacao=:s where recno=:r and "
                                                         "coalesce(trim(autorizacao),'')=''"),
                                      {{QStringLiteral("s"), Estado}, {QStringLiteral("r"), Recno}}, Rede) > 0;
}

QString TomaTransmissao(TTravaRede& Trava, TZConnection* Rede, const QString& Tabela, int Recno,
                        const QString& Documento) {
  // The lock belongs to the caller's Trava, so it is that object, and not this function, that
  // decides how long the transmission stays reserved.
  if (Trava.Toma(Rede)) return {};
  // A server that refused the lock (not a race lost to another holder) is said as it is.
  if (!Trava.Erro().isEmpty() && !Trava.Conflito())
    return QStringLiteral(", não foi possível reservar a transmissão à Sefaz (") + Trava.Erro() +
           QStringLiteral("): nada foi enviado, tente de novo !!!");
  // The row is read only to put the document's number in the message; with no number yet, or no
  // row, the brackets are left out.
  const QList<QVariantMap> l = LinhasMDFe(
      Rede, QStringLiteral("select coalesce(nf,'') as nf from ") + Tabela + QStringLiteral(" where recno=:r"),
      {{QStringLiteral("r"), Recno}});
  const QString nf = l.isEmpty() ? QString() : l.first().value(QStringLiteral("nf")).toString().trimmed();
  return QStringLiteral(", ") + Documento + (nf.isEmpty() ? QString() : QStringLiteral(" [") + nf + u']') +
         QStringLiteral(" está sendo transmitido à Sefaz em outra estação (envio ou evento): nada foi enviado "
                        "daqui; aguarde o fim e confira a situação dele !!!");
}

QString ReservaEnvioTransporte(TZConnection* Rede, const QString& Tabela, int Recno, const QString& Lida) {
  // A document that already had a state when it was read is not marked, so a resend keeps that
  // state.
  if (!Lida.trimmed().isEmpty()) return {};
  if (MarcaSemSituacao(Rede, Tabela, Recno, QStringLiteral("Pendente"))) return {};
  // The mark did not take, so the state is read again to tell the caller what the row holds now.
  const QList<QVariantMap> l = LinhasMDFe(
      Rede, QStringLiteral("select coalesce(autorizacao,'') as autorizacao from ") + Tabela +
                QStringLiteral(" where recno=:r"),
      {{QStringLiteral("r"), Recno}});
  return l.isEmpty() ? QStringLiteral("excluído") : l.first().value(QStringLiteral("autorizacao")).toString().trimmed();
}

QString RecusaSituacaoAntesDoEnvio(const QString& Documento, const QString& Numero, const QString& Agora) {
  return QStringLiteral(", ") + Documento + QStringLiteral(" [") + Numero + QStringLiteral("] passou a [") + Agora +
         QStringLiteral("] em outra estação: nada foi enviado daqui, confira a situação dele !!!");
}

void DevolveEnvioTransporte(TZConnection* Rede, const QString& Tabela, int Recno, const QVariant& Lida) {
  // Must be given the same state as ReservaEnvioTransporte: one that was not blank was never
  // replaced, so there is nothing to give back.
  if (!Lida.toString().trimmed().isEmpty()) return;
  // Only a row still at Pendente is changed, so a state written since then, such as an
  // authorisation, is kept. The value read goes back as it was, be it null or an empty text.
  ExecutaSqlLancamento(QStringLiteral("update ") + Tabela +
                           QStringLiteral(" set autorizacao=:s where recno=:r and autorizacao='Pendente'"),
                       {{QStringLiteral("s"), Lida}, {QStringLiteral("r"), Recno}}, Rede);
}

// Fills M from the row of danfemdfe and the tables that hang on it. False means only that the
// manifest's row was not found; a negative cargo value or weight raises instead, with M partly
// filled.
bool MontaManifesto(TZConnection* Rede, const DadosMontagem& Dados, int IdMdfe, int Ambiente, int FormaEmissao,
                    mdfe::Manifesto& M) {
  const QVariantMap id{{QStringLiteral("id"), IdMdfe}};
  const QList<QVariantMap> cab = LinhasMDFe(Rede, QStringLiteral("select * from danfemdfe where id_mdfe=:id"), id);
  if (cab.isEmpty()) return false;
  const QVariantMap& d = cab.first();
  auto s = [&d](const char* c) { return d.value(QLatin1String(c)).toString().trimmed(); };
  // The zone comes from the issuer's own state, while cUF below comes from UfWebService, so the
  // two may name different states.
  const QTimeZone fuso = kvfiscal::FusoDoEstado(Dados.Emitente.UF);

  // Starting from a fresh value matters because the lists and the document counts below are only
  // added to; an M used before would otherwise keep its old entries.
  M = mdfe::Manifesto();
  M.cUF = UFtoCUF(Dados.UfWebService);
  M.tpAmb = Ambiente;
  M.tpEmit = CodigoTpEmit(s("emitprestaservicotransp"));
  M.modal = CodigoModal(s("modalidade"));
  M.serie = s("serie").toInt();
  M.nMDF = s("nf").toInt();
  M.cMDF = M.nMDF;
  M.dhEmi = dataHoraMontagem(d.value(QStringLiteral("emissao")), fuso);
  M.dhIniViagem = dataHoraMontagem(d.value(QStringLiteral("inicioviagem")), fuso);
  M.tpEmis = FormaEmissao;
  M.procEmi = 0;
  // At most the first four characters are sent: "7.25.3" goes as "7.25".
  M.verProc = Dados.VersaoPrograma.left(4);
  M.UFIni = s("uf");
  M.UFFim = s("ufdescarregamento");
  for (const QVariantMap& l : LinhasMDFe(
           Rede, QStringLiteral("select uf from ufpercurso where id_tabela=:id and tipo='MDFe' order by recno"), id))
    M.percurso << l.value(QStringLiteral("uf")).toString().trimmed();
  for (const QVariantMap& l :
       LinhasMDFe(Rede,
                  QStringLiteral("select cidade,uf from localcargadescarga where id_tabela=:id and tipo='MDFe' and "
                                 "cargadescarga='C' order by recno"),
                  id)) {
    const QString cidade = l.value(QStringLiteral("cidade")).toString().trimmed();
    M.carregamento.push_back({codigoCidadeMontagem(Rede, cidade, l.value(QStringLiteral("uf")).toString()), cidade});
  }
  M.emit = Dados.Emitente;

  // Road modal: the carrier's registration and the toll vouchers go in infANTT.
  M.RNTRC = s("rntrc");
  M.CIOT = s("ciot");
  const QList<QVariantMap> tracao = LinhasMDFe(Rede, QStringLiteral("select * from veiculofiscal where id_veiculo=:v"),
                                               {{QStringLiteral("v"), d.value(QStringLiteral("id_veiculo"))}});
  // Without a vehicle row the traction vehicle keeps its default values, and the build goes on.
  if (!tracao.isEmpty()) {
    M.tracao = veiculoMontagem(tracao.first());
    M.tracao.tpRod = CodigoTpRod(tracao.first().value(QStringLiteral("tiporodado")).toString());
  }
  for (const QVariantMap& l : LinhasMDFe(
           Rede, QStringLiteral("select nome,cpf from condutores where id_tabela=:id and tipo='MDFe' order by recno"),
           id))
    M.condutores.push_back({l.value(QStringLiteral("nome")).toString().trimmed(),
                            kvfiscal::SomenteDigitos(l.value(QStringLiteral("cpf")).toString())});
  for (const QVariantMap& l :
       LinhasMDFe(Rede,
                  QStringLiteral("select v.* from relacaoreboque r inner join veiculofiscal v on "
                                 "v.id_veiculo=r.id_veiculo where r.id_tabela=:id and "
                                 "r.tipo='MDFe' order by r.recno"),
                  id))
    M.reboques.push_back(veiculoMontagem(l));
  for (const QVariantMap& l : LinhasMDFe(
           Rede, QStringLiteral("select * from valepedagio where id_tabela=:id and tipo='MDFe' order by recno"), id))
    M.valesPedagio.push_back({kvfiscal::SomenteDigitos(l.value(QStringLiteral("cnpjfornecvale")).toString()),
                              kvfiscal::SomenteDigitos(l.value(QStringLiteral("cnpjresponsavelpagto")).toString()),
                              l.value(QStringLiteral("numcomprovantecompra")).toString().trimmed(),
                              l.value(QStringLiteral("valorvale")).toDouble()});

  // Documents by unloading place, with their transport and cargo units and seals.
  for (const QVariantMap& p :
       LinhasMDFe(Rede,
                  QStringLiteral("select recno,cidade,uf from localcargadescarga where id_tabela=:id and tipo='MDFe' "
                                 "and cargadescarga='D' order by recno"),
                  id)) {
    mdfe::MunicipioDescarga md;
    md.xMun = p.value(QStringLiteral("cidade")).toString().trimmed();
    md.cMun = codigoCidadeMontagem(Rede, md.xMun, p.value(QStringLiteral("uf")).toString());
    // The documents hang on the unloading place and not on the manifest: id_tabela here is the
    // recno of the place, although tipo is the same as in the other tables.
    for (const QVariantMap& r : LinhasMDFe(
             Rede, QStringLiteral("select * from notareferencia where id_tabela=:p and tipo='MDFe' order by recno"),
             {{QStringLiteral("p"), p.value(QStringLiteral("recno"))}})) {
      const QString chave = r.value(QStringLiteral("chave")).toString().trimmed();
      // The model is the 21st and 22nd digit of the access key, after the state (2), year and
      // month (4) and CNPJ (14). A key of 20 characters or fewer gives an empty model and is
      // skipped below.
      const QString modelo = chave.mid(20, 2);
      if (modelo != u"57" && modelo != u"55") continue;  // another model, or a key too short
      mdfe::DocumentoCarregado doc{chave, QString(), UnidadesDaReferencia(Rede, r.value(QStringLiteral("id_referencia")))};
      if (modelo == u"57") {
        md.ctes.push_back(doc);
        // The totals rise together with the lists, so a skipped document is in neither.
        ++M.qCTe;
      } else {
        // The second bar code is read for an NF-e only; a CT-e goes with it empty.
        doc.segCodBarra = kvfiscal::SomenteDigitos(r.value(QStringLiteral("segundachave")).toString());
        md.nfes.push_back(doc);
        ++M.qNFe;
      }
    }
    M.descargas.push_back(md);
  }
  // Checked before the values are copied, so no manifest with a negative total reaches the
  // signing.
  RecusaValorNegativo(d,
                      {{"valortotalcarga", "Valor total da mercadoria/carga transportada"},
                       {"pesototalcarga", "Peso bruto total da carga / mercadoria tranportada"}},
                      QString(), QStringLiteral("do manifesto"));
  M.vCarga = d.value(QStringLiteral("valortotalcarga")).toDouble();
  M.cUnid = CodigoUnidadePeso(s("undmedidapeso"));
  M.qCarga = d.value(QStringLiteral("pesototalcarga")).toDouble();
  for (const QVariantMap& l :
       LinhasMDFe(Rede,
                  QStringLiteral("select numerolacre from lacres where id_undtransporte=:id and tipo='MDFe' and "
                                 "destinolacre='Cabeçalho' order by recno desc"),
                  id))
    M.lacres << l.value(QStringLiteral("numerolacre")).toString().trimmed();

  // Downloaders: the company's accountant first, then the manifest's own.
  const QList<QVariantMap> contador =
      LinhasMDFe(Rede, QStringLiteral("select SpedContadorCnpj,SpedContadorCpf from empresa where descricao=:e"),
                 {{QStringLiteral("e"), s("empresa")}});
  if (!contador.isEmpty()) {
    const QString cnpj =
        kvfiscal::SomenteDigitos(contador.first().value(QStringLiteral("spedcontadorcnpj")).toString());
    const QString cpf = kvfiscal::SomenteDigitos(contador.first().value(QStringLiteral("spedcontadorcpf")).toString());
    // The accountant is added once at most: the CPF counts only when there is no CNPJ.
    if (!cnpj.isEmpty()) M.autXML << cnpj;
    else if (!cpf.isEmpty()) M.autXML << cpf;
  }
  for (const QVariantMap& l :
       LinhasMDFe(Rede,
                  QStringLiteral(
                      "select cpf_cnpj from autorizadownload where id_tabela=:id and tipo='MDFe' order by recno desc"),
                  id))
    M.autXML << kvfiscal::SomenteDigitos(l.value(QStringLiteral("cpf_cnpj")).toString());
  // The notes are read as bytes and decoded as UTF-8 here, so the accents do not depend on how the
  // driver would turn the column into text.
  M.infCpl = QString::fromUtf8(d.value(QStringLiteral("observacao")).toByteArray()).trimmed();
  M.infAdFisco = QString::fromUtf8(d.value(QStringLiteral("observacaofisco")).toByteArray()).trimmed();
  return true;
}

// Config must be set before the call, since the environment and the emission form are taken from
// it. The list is emptied first, so a manifest that is not found leaves the component with none
// and not with the previous one.
bool GerarMDFe(TZConnection* Rede, mdfe::TKvMDFe& Componente, const DadosMontagem& Dados, int IdMdfe,
               bool SoSemEnvio) {
  Componente.Manifestos.clear();
  mdfe::Manifesto m;
  if (!MontaManifesto(Rede, Dados, IdMdfe, Componente.Config.Ambiente, Componente.Config.FormaEmissao, m)) return false;
  Componente.Manifestos.push_back(m);
  // Raises on any finding, in which case the update below does not run and the row keeps its
  // former key and XML.
  Componente.GerarEAssinar();
  // The key and the signed XML are in the component's copy; the local m was copied into the list
  // before the signing and does not have them.
  const mdfe::Manifesto& g = Componente.Manifestos.front();
  // With SoSemEnvio the row takes the new key and XML only while its autorizacao is blank, so the
  // XML of a document that already has a state is not replaced.
  ExecutaSqlLancamento(
      QStringLiteral("update danfemdfe set chv_mdfe=:chave, xml=:xml where id_mdfe=:id") +
          (SoSemEnvio ? QStringLiteral(" and coalesce(trim(autorizacao),'')=''") : QString()),
      {{QStringLiteral("chave"), g.chave}, {QStringLiteral("xml"), g.xml.toUtf8()}, {QStringLiteral("id"), IdMdfe}},
      Rede);
  return true;
}

}  // namespace mdfetela
