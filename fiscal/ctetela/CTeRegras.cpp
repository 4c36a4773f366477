/*
 * Checks, numbers, deletes and queries the CT-e rows of danfecte and the child tables that hang
 * from them, and gives the screen its columns, choices and prompts. A child row is tied to its
 * document by id_tabela plus tipo, while transport and cargo units and seals form a deeper chain
 * through id_referencia and id_undtransporte. Query builders only return SQL with its bound
 * values; the functions that take a connection run statements themselves. Deleting a document and
 * saving a child row both run inside ExecutaLancamento and look at the danfecte row first, so that
 * a child is not saved under a document that has already gone.
 */
#include "fiscal/ctetela/CTeRegras.h"

#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "platform/KvAbort.h"

namespace ctetela {
namespace {

// The first column of every row of a select with bound values.
QStringList colunaCTe(TZConnection* Rede, const QString& Sql, const ParametrosSql& Parametros) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede, Sql, Parametros);
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  // Empty values are dropped, so rows "7", "" and "9" give {"7", "9"}. Callers that use isEmpty()
  // as an existence test therefore see a row whose column is blank as no row at all.
  r.removeAll(QString());
  return r;
}

// "col in (:prefixo0,:prefixo1,...)" for the values, appended to Parametros.
QString emLista(const QString& Coluna, const QStringList& Valores, ParametrosSql& Parametros, const QString& Prefixo) {
  // With column id_referencia, values {12, 15} and prefix u, the result is "id_referencia in
  // (:u0,:u1)", and u0=12 and u1=15 are appended to Parametros. The prefix must not produce a name
  // already present there. An empty list would give "in ()", which MySQL rejects, so callers have
  // to return before reaching this point.
  QStringList nomes;
  for (int i = 0; i < Valores.size(); ++i) {
    nomes << u':' + Prefixo + QString::number(i);
    Parametros.append({Prefixo + QString::number(i), Valores[i]});
  }
  return Coluna + QStringLiteral(" in (") + nomes.join(u',') + u')';
}

// A column name cannot be bound as a parameter, so Coluna is joined into the SQL text and has to
// be a constant from the code. An unknown company and a blank column both come back as an empty
// string.
QString campoEmpresa(TZConnection* Rede, const char* Coluna, const QString& Empresa) {
  return colunaCTe(Rede,
                   QStringLiteral("select ") + QLatin1String(Coluna) + QStringLiteral(" from empresa where descricao=:e"),
                   {{QStringLiteral("e"), Empresa}})
      .value(0)
      .trimmed();
}

}  // namespace

ConsultaCTe SqlConhecimentosRecentes(const QString& Empresa) {
  return {{},
          QStringLiteral("select * from danfecte where empresa=:empresa order by recno desc limit 50"),
          {{QStringLiteral("empresa"), Empresa}}};
}

QString SqlConhecimentosTodos() { return QStringLiteral("select * from danfecte order by recno desc"); }

// Fills blank fields of Linha with defaults and stops at the first refusal; a default-constructed
// result means the row is accepted. Nothing is posted here, and defaults set before a refusal stay
// in the row, as the operator does when the company is blank.
RecusaConhecimento ConfereConhecimento(TDataSet* Linha, TZConnection* Rede, const QString& Apelido) {
  auto campo = [&](const char* c) { return Linha->FieldByName(QString::fromLatin1(c)); };
  auto vazio = [&](const char* c) { return campo(c)->AsString().trimmed().isEmpty(); };
  if (vazio("operador")) campo("operador")->SetAsString(Apelido);
  const QString empresa = campo("empresa")->AsString().trimmed();
  // The company is checked before the series and the RNTRC because both defaults are looked up in
  // its empresa row.
  if (empresa.isEmpty())
    return {QStringLiteral(", o campo empresa está em branco, deve ser preenchido!"), QStringLiteral("empresa"), false};
  if (vazio("serie")) {
    const QString serie = campoEmpresa(Rede, "seriecte", empresa);
    // The series falls back twice: first to the company's seriecte, then to "1".
    campo("serie")->SetAsString(serie.isEmpty() ? QStringLiteral("1") : serie);
  }
  const QString natureza = campo("natureza")->AsString().trimmed();
  // A blank natureza passes; only a code that was filled in has to exist in the natureza table.
  if (!natureza.isEmpty() &&
      colunaCTe(Rede, QStringLiteral("select codigo from natureza where codigo=:c"), {{QStringLiteral("c"), natureza}})
          .isEmpty())
    return {QStringLiteral(", Natureza da Operação não existe, verifique !!!"), QStringLiteral("natureza"), true};
  if (vazio("rntrc")) {
    const QString rntrc = campoEmpresa(Rede, "rntrc", empresa);
    // Unlike the series, this has no last fallback: if the company has no RNTRC either, the field
    // stays blank and the row is still accepted.
    if (!rntrc.isEmpty()) campo("rntrc")->SetAsString(rntrc);
  }
  return {};
}

int ProximoIdConhecimento(TZConnection* Rede) {
  QString erro;
  const qint64 n = ProximoCodigo(Rede, QStringLiteral("danfecte"), QStringLiteral("id_cte"), &erro);
  // Zero and negative results count as failure and become an exception carrying the text from
  // erro, so a caller never receives an id below 1.
  if (n <= 0) throw EKvErro(QStringLiteral("Não foi possível numerar o conhecimento: ") + erro);
  return static_cast<int>(n);
}

ConsultaCTe MontaFiltroCTe(const mdfetela::FiltroManifestos& F) {
  // The filter logic is shared with the manifests; only the table and the access key column
  // differ.
  return mdfetela::MontaFiltroDocumentos(F, QStringLiteral("danfecte"), QStringLiteral("CHV_CTe"));
}

// Deletes one document with everything under it and returns true only if the danfecte row itself
// was removed. Recno finds that row, but the children are keyed by its id_cte, which is why the id
// has to be obtained from the deletion. On false, Recusa receives the reason if the caller passed
// a pointer.
bool ExcluiConhecimento(TZConnection* Rede, int Recno, const QString& Autorizacao, QString* Recusa) {
  // Not while another workstation is transmitting it.
  TTravaRede trava(mdfetela::NomeTravaTransmissao(QStringLiteral("danfecte"), Recno));
  if (const QString recusa = mdfetela::TomaExclusaoTransporte(trava, Rede); !recusa.isEmpty()) {
    if (Recusa) *Recusa = recusa;
    return false;
  }
  // Declared outside the lambda because the result is needed after ExecutaLancamento returns. The
  // lock object above also outlives that call, since it is destroyed only when this function ends.
  bool excluido = false;
  ExecutaLancamento(
      [&] {
        const std::optional<QString> linha = mdfetela::ExcluiLinhaNaSituacao(
            Rede, QStringLiteral("danfecte"), QStringLiteral("id_cte"), Recno, Autorizacao);
        // No value means the row was not deleted, so the children are left alone and the refusal
        // is set at the end.
        if (!linha) return;
        excluido = true;
        const QString id = *linha;
        // Without a usable id there is nothing to find the children by, so only the header row
        // goes and the result is still true. toInt also gives 0 for text that is not a number.
        if (id.isEmpty() || id.toInt() == 0) return;
        const ParametrosSql dono = {{QStringLiteral("id"), id}, {QStringLiteral("tipo"), TipoCTe}};
        // The referenced NF-e, their transport units, the cargo units of those,
        // and the seals of both kinds of unit. Each list of ids is read locking,
        // as the deletes read: a row another workstation added since the
        // transaction's snapshot is deleted with its own rows, not left with them
        // orphaned.
        const QStringList referencias = colunaCTe(
            Rede,
            QStringLiteral("select id_referencia from notareferencia where id_tabela=:id and tipo=:tipo for update"),
            dono);
        // Handles one level of units: reads the ids under the given parents, deletes those rows
        // and returns the ids as parents for the next level. Reading must come before deleting, or
        // the link to the level below would be lost. The select and the delete share the same
        // condition and values.
        auto unidades = [&](const QStringList& Pais, const char* Destino) {
          if (Pais.isEmpty()) return QStringList();
          ParametrosSql q = {{QStringLiteral("tipo"), TipoCTe}, {QStringLiteral("destino"), QLatin1String(Destino)}};
          const QString onde = QStringLiteral(" from unidadetransportecarga where tipo=:tipo and destino=:destino and ") +
                               emLista(QStringLiteral("id_referencia"), Pais, q, QStringLiteral("u"));
          const QStringList ids =
              colunaCTe(Rede, QStringLiteral("select id_undtransporte") + onde + QStringLiteral(" for update"), q);
          ExecutaSqlLancamento(QStringLiteral("delete") + onde, q, Rede);
          return ids;
        };
        // For example, reference 5 owns transport unit 8, which owns cargo unit 11: the first call
        // searches for parent 5 with "T", the second for parent 8 with "C". The seals are then
        // deleted for unit 8 as "Transporte" and for unit 11 as "Carga".
        const QStringList transportes = unidades(referencias, "T");
        const QStringList cargas = unidades(transportes, "C");
        auto lacres = [&](const QStringList& Unidades, const char* Destino) {
          if (Unidades.isEmpty()) return;
          // The destination is decoded as UTF-8 because "Cabeçalho" contains a non-ASCII letter;
          // the unit helper only ever receives "T" or "C".
          ParametrosSql q = {{QStringLiteral("tipo"), TipoCTe}, {QStringLiteral("destino"), QString::fromUtf8(Destino)}};
          ExecutaSqlLancamento(QStringLiteral("delete from lacres where tipo=:tipo and destinolacre=:destino and ") +
                                   emLista(QStringLiteral("id_undtransporte"), Unidades, q, QStringLiteral("u")),
                               q, Rede);
        };
        lacres(transportes, "Transporte");
        lacres(cargas, "Carga");
        // Header seals store the document id in the same id_undtransporte column that holds unit
        // ids elsewhere. Only destinolacre tells document 8 from transport unit 8.
        lacres({id}, "Cabeçalho");
        // These tables hang directly from the document. notareferencia can go now because its ids
        // were already read into referencias. Since tipo is part of the condition, rows of another
        // document type with the same id_tabela are kept.
        for (const char* t : {"notareferencia", "condutores", "relacaoreboque", "valepedagio", "codpass",
                              "obscontribuinte", "obsfisco", "ordemcoleta", "detalhecarga", "seguro",
                              "autorizadownload"})
          ExecutaSqlLancamento(
              QStringLiteral("delete from ") + QLatin1String(t) + QStringLiteral(" where id_tabela=:id and tipo=:tipo"),
              dono, Rede);
      },
      Rede);
  if (!excluido && Recusa) *Recusa = mdfetela::RecusaExclusaoTransporte();
  return excluido;
}

// The lists named here are the ones edited in the panel. A new enumerator falls into the default
// and counts as not edited there until it is added.
bool EditadaNoPainel(ListaCTe L) {
  switch (L) {
    case ListaCTe::Passagens:
    case ListaCTe::ObsContribuinte:
    case ListaCTe::ObsFisco:
    case ListaCTe::OrdensColeta:
    case ListaCTe::Cargas:
    case ListaCTe::Seguros:
      return true;
    default:
      return false;
  }
}

// Dono means a different id depending on the list: the document for lists keyed by id_tabela and
// for header seals, the reference for transport units, the transport unit for its cargo units and
// seals, and the cargo unit for its own seals. Each statement uses both :dono and :tipo, because
// both are bound at the end whatever the list.
ConsultaCTe SqlListaCTe(ListaCTe L, const QString& Dono) {
  QString sql;
  switch (L) {
    case ListaCTe::Condutores:
      sql = QStringLiteral("select * from condutores where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaCTe::Veiculos:
      // Both tables have a recno, so the one from the link row is renamed recnoreboque to tell it
      // from the vehicle's. The inner join leaves out links whose vehicle no longer exists.
      sql = QStringLiteral(
          "select relacaoreboque.recno recnoreboque,veiculofiscal.* from relacaoreboque inner join veiculofiscal on "
          "veiculofiscal.id_veiculo=relacaoreboque.id_veiculo where relacaoreboque.id_tabela=:dono and "
          "relacaoreboque.tipo=:tipo");
      break;
    case ListaCTe::ValesPedagio:
      sql = QStringLiteral("select * from valepedagio where id_tabela=:dono and tipo=:tipo order by recno desc");
      break;
    case ListaCTe::Passagens:
      sql = QStringLiteral("select * from codpass where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaCTe::ObsContribuinte:
      sql = QStringLiteral("select * from obscontribuinte where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaCTe::ObsFisco:
      sql = QStringLiteral("select * from obsfisco where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaCTe::OrdensColeta:
      sql = QStringLiteral("select * from ordemcoleta where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaCTe::Cargas:
      sql = QStringLiteral("select * from detalhecarga where id_tabela=:dono and tipo=:tipo order by recno desc");
      break;
    case ListaCTe::Seguros:
      sql = QStringLiteral("select * from seguro where id_tabela=:dono and tipo=:tipo order by recno desc");
      break;
    case ListaCTe::LacresCabecalho:
      sql = QStringLiteral(
          "select * from lacres where id_undtransporte=:dono and tipo=:tipo and destinolacre='Cabeçalho'");
      break;
    case ListaCTe::Referenciadas:
      sql = QStringLiteral("select * from notareferencia where id_tabela=:dono and tipo=:tipo");
      break;
    case ListaCTe::UnidadesTransporte:
      sql = QStringLiteral(
          "select * from unidadetransportecarga where id_referencia=:dono and tipo=:tipo and destino='T'");
      break;
    case ListaCTe::UnidadesCarga:
      sql = QStringLiteral(
          "select * from unidadetransportecarga where id_referencia=:dono and tipo=:tipo and destino='C'");
      break;
    case ListaCTe::LacresTransporte:
      sql = QStringLiteral(
          "select * from lacres where id_undtransporte=:dono and tipo=:tipo and destinolacre='Transporte'");
      break;
    case ListaCTe::LacresCarga:
      sql = QStringLiteral("select * from lacres where id_undtransporte=:dono and tipo=:tipo and destinolacre='Carga'");
      break;
    case ListaCTe::Autorizados:
      sql = QStringLiteral("select * from autorizadownload where id_tabela=:dono and tipo=:tipo order by recno desc");
      break;
  }
  bool numero = false;
  // The owner is bound as a number: " 12 " becomes 12, while blank or non-numeric text becomes -1.
  // ProximoIdConhecimento never hands out an id below 1, so a document without an id gets an empty
  // list instead of an SQL error.
  const qlonglong dono = Dono.trimmed().toLongLong(&numero);
  return {{}, sql, {{QStringLiteral("dono"), numero ? QVariant(dono) : QVariant(-1)}, {QStringLiteral("tipo"), TipoCTe}}};
}

// Each pair is a field name and the title shown for it. The field has to be one that SqlListaCTe
// selects for the same list, so the two functions must be changed together.
QList<ColunaCTe> ColunasDaListaCTe(ListaCTe L) {
  switch (L) {
    case ListaCTe::Condutores:
      return {{"nome", "Nome"}, {"cpf", "CPF"}};
    case ListaCTe::Veiculos:
      return {{"tipoveiculo", "Tipo"},          {"placa", "Placa"},
              {"ufveiculo", "UF Veic"},         {"tipocarroceria", "Tipo Carroceria"},
              {"tiporodado", "Tipo Rodado"},    {"capacidadekg", "Capacidade Kg"},
              {"capacidadem3", "Capacidade m3"}, {"tarakg", "Tara Kg"},
              {"renavam", "Renavam"},           {"tipoproprietario", "Tipo Proprietário"},
              {"proprietario", "Proprietário"}, {"rntrc", "RNTRC"},
              {"cpfcnpj", "Cpf/Cnpj"}};
    case ListaCTe::ValesPedagio:
      return {{"cnpjfornecvale", "CNPJ fornecedor"},
              {"numcomprovantecompra", "Comprovante de compra"},
              {"cnpjresponsavelpagto", "CNPJ responsável"},
              {"valorvale", "Valor do vale"}};
    case ListaCTe::Passagens:
      return {{"xpass", "Passagem"}};
    case ListaCTe::ObsContribuinte:
    case ListaCTe::ObsFisco:
      return {{"xcampo", "Campo"}, {"xtexto", "Texto"}};
    case ListaCTe::OrdensColeta:
      return {{"serie", "Série"}, {"nocc", "Número"}, {"demi", "Emissão"}, {"cnpj", "CNPJ"},
              {"cint", "Cód. interno"}, {"ie", "Insc. Estadual"}, {"uf", "UF"}, {"fone", "Fone"}};
    case ListaCTe::Cargas:
      return {{"cunid", "Unidade"}, {"tpmed", "Tipo de medida"}, {"qcarga", "Quantidade"}};
    case ListaCTe::Seguros:
      return {{"respSeg", "Responsável"}, {"xSeg", "Nome da Seguradora [F3]"}, {"nApol", "Apólice"},
              {"nAver", "Averbação"},     {"vCarga", "Valor da carga"}};
    case ListaCTe::LacresCabecalho:
    case ListaCTe::LacresTransporte:
    case ListaCTe::LacresCarga:
      return {{"numerolacre", "Número do lacre"}};
    case ListaCTe::Referenciadas:
      return {{"chave", "Chave"}, {"pin", "PIN"}, {"dPrev", "Previsão"}};
    case ListaCTe::UnidadesTransporte:
    case ListaCTe::UnidadesCarga:
      return {{"tipotransporte", "Tipo"}, {"identificacao", "Identificação"}, {"qtderateada", "Qtde rateada"}};
    case ListaCTe::Autorizados:
      return {{"cpf_cnpj", "CPF/CNPJ"}};
  }
  return {};
}

// Sets the two fields that the list queries and the deletion filter by; a row saved without them
// would not show under its document or be removed with it. It suits only tables keyed by
// id_tabela, not units or seals, and leaves posting to the caller.
void CarimbaLinhaCTe(TDataSet* Linha, const QString& IdCte) {
  Linha->FieldByName(QStringLiteral("id_tabela"))->SetAsString(IdCte);
  Linha->FieldByName(QStringLiteral("tipo"))->SetAsString(TipoCTe);
}

// Posts the row only if its document still exists, and returns false with nothing posted
// otherwise. The shared lock on the danfecte row makes a concurrent deletion wait until this
// transaction ends, so the check and the Post must stay in the same ExecutaLancamento.
bool GravaLinhaDoConhecimento(TZConnection* Rede, TDataSet* Linha, const QString& IdCte) {
  bool achado = false;
  ExecutaLancamento(
      [&] {
        bool numero = false;
        const qlonglong id = IdCte.trimmed().toLongLong(&numero);
        // An id that is not a number ends the test here through short-circuiting, without running
        // the query.
        achado = numero && !colunaCTe(Rede,
                                      QStringLiteral("select recno from danfecte where id_cte=:id limit 1 "
                                                     "lock in share mode"),
                                      {{QStringLiteral("id"), id}})
                               .isEmpty();
        if (achado) Linha->Post();
      },
      Rede);
  return achado;
}

QString RecusaConhecimentoExcluido() {
  return QStringLiteral(", o conhecimento não existe mais (foi excluído em outra estação): nada foi gravado !!!");
}

// Describes what to insert for the selected target. The parent is the document for a referenced
// note, but Pai for a transport unit or its seal. When that parent is empty the default result is
// returned, so nothing is offered for insertion.
mdfetela::InclusaoDocumento InclusaoNoAlvo(AlvoDocumentos Alvo, const QString& IdCte, const QString& Pai) {
  switch (Alvo) {
    case AlvoDocumentos::Nenhum:
      return {};
    case AlvoDocumentos::Referenciadas:
      if (IdCte.isEmpty()) return {};
      return {{}, QStringLiteral("EditarReferenciada"), IdCte, {}};
    case AlvoDocumentos::UnidadesTransporte:
      if (Pai.isEmpty()) return {};
      return {{}, QStringLiteral("EditarunidadeTransporteCarga"), Pai, QStringLiteral("T")};
    case AlvoDocumentos::LacresTransporte:
      if (Pai.isEmpty()) return {};
      return {{}, QStringLiteral("EditarLacres"), Pai, QStringLiteral("Transporte")};
    case AlvoDocumentos::UnidadesCarga:
    case AlvoDocumentos::LacresCarga:
      break;
  }
  // The cargo unit and its seal refuse without their parent row.
  const mdfetela::ModoDocumentos modo = Alvo == AlvoDocumentos::UnidadesCarga ? mdfetela::ModoDocumentos::UnidadesCarga
                                                                               : mdfetela::ModoDocumentos::LacresCarga;
  return mdfetela::InclusaoNoModo(modo, IdCte, Pai);
}

QString PerguntaExclusaoNoAlvo(AlvoDocumentos Alvo) {
  switch (Alvo) {
    case AlvoDocumentos::Nenhum:
      return {};
    case AlvoDocumentos::Referenciadas:
      return mdfetela::PerguntaExclusaoNoModo(mdfetela::ModoDocumentos::Referenciadas);
    case AlvoDocumentos::UnidadesTransporte:
      return mdfetela::PerguntaExclusaoNoModo(mdfetela::ModoDocumentos::UnidadesTransporte);
    case AlvoDocumentos::LacresTransporte:
      return mdfetela::PerguntaExclusaoNoModo(mdfetela::ModoDocumentos::LacresTransporte);
    case AlvoDocumentos::UnidadesCarga:
      return mdfetela::PerguntaExclusaoNoModo(mdfetela::ModoDocumentos::UnidadesCarga);
    case AlvoDocumentos::LacresCarga:
      return mdfetela::PerguntaExclusaoNoModo(mdfetela::ModoDocumentos::LacresCarga);
  }
  return {};
}

// Returns false only for Nenhum and then leaves *L untouched, so the caller must test the result
// before using it. For the other targets L is written without a null check and has to point at a
// real variable.
bool ListaDoAlvo(AlvoDocumentos Alvo, ListaCTe* L) {
  switch (Alvo) {
    case AlvoDocumentos::Nenhum:
      return false;
    case AlvoDocumentos::Referenciadas:
      *L = ListaCTe::Referenciadas;
      break;
    case AlvoDocumentos::UnidadesTransporte:
      *L = ListaCTe::UnidadesTransporte;
      break;
    case AlvoDocumentos::LacresTransporte:
      *L = ListaCTe::LacresTransporte;
      break;
    case AlvoDocumentos::UnidadesCarga:
      *L = ListaCTe::UnidadesCarga;
      break;
    case AlvoDocumentos::LacresCarga:
      *L = ListaCTe::LacresCarga;
      break;
  }
  return true;
}

QStringList TiposServico() {
  return {"Normal", "Redespacho", "Redespacho Intermediário", "SubContratação", "Serviço vinculado a multimodal"};
}
QStringList Modalidades() { return {"Aquaviário", "Rodoviário"}; }
QStringList TiposEmissao() { return {"Normal", "Complemento", "Anulação", "Substituto"}; }
QStringList UfsCTe() {
  // The sort is done on a local list, so the order that SiglasUF returns is not affected for other
  // callers.
  QStringList u = nfcetela::SiglasUF();
  u.sort();
  return u;
}
QStringList TiposDataEntrega() {
  return {"Sem Data", "Na Data", "Até Data", "Apartir da Data", "No Período", "Não Informado"};
}
QStringList TiposHoraEntrega() { return {"Sem Hora", "Na Hora", "Até Hora", "Apartir Hora", "No Período", "Não Informado"}; }
// These names are in alphabetical order, not in the order of the taker code: "Remetente" is at
// position 4 here, while code 0 is the sender in the document. The list position must not be used
// as the code.
QStringList TiposTomador() { return {"Destinatário", "Expedidor", "Outros", "Recebedor", "Remetente"}; }
QStringList UnidadesCarga() { return {"M3", "KG", "TON", "UND", "LITROS", "MMBTU"}; }
QStringList ResponsaveisSeguro() {
  return {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente CTe", "Tomador Serviço"};
}

// Returns true when the grid must not receive the key. Insert depends only on Editavel, whereas
// Down and Tab depend only on the position: Down is stopped anywhere in the last row, but Tab only
// in its last cell, so it still moves between the other columns of that row.
bool EngoleTeclaGrade(TeclaGrade Tecla, bool Editavel, bool UltimaLinha, bool UltimaColuna) {
  switch (Tecla) {
    case TeclaGrade::Insert:
      return Editavel;
    case TeclaGrade::Baixo:
      return UltimaLinha;
    case TeclaGrade::Tab:
      return UltimaLinha && UltimaColuna;
    case TeclaGrade::Outra:
      break;
  }
  return false;
}

}  // namespace ctetela
