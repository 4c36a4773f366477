// Opening the NF-e screen on a stored movement: issuer, recipient, totals,
// transport weights and observations from the database, the register checks, the
// refusal of a movement tied to another document model, and the movement brought
// in line with the note already issued.
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Cep.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/ConfigFiscalPadrao.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDFeSSL.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfetela {

namespace {

QString limpaNFe(const QString& t) { return LimpaCaracteresEspeciais(t.trimmed()); }
QString dinheiroNFe(const QVariant& v) { return FormatFloat(QStringLiteral("#,##0.00"), v.toDouble()); }

// The columns of the movement row, in the order they are read.
enum ColunaMovimento {
  cmRecno, cmEmpresa, cmData, cmNumero, cmNatureza, cmNf, cmEmissao, cmObservacao, cmAcrescimo, cmMaquina,
  cmImportacao, cmModelo, cmSerie, cmVendedor, cmBaseIcms, cmIcms, cmBaseIcmsSt, cmIcmsSt, cmTotal, cmCnf
};
// The amounts of the movement row, read as numbers, in the order they are read.
enum ValorMovimento { vmAcrescimo, vmImportacao, vmBaseIcms, vmIcms, vmBaseIcmsSt, vmIcmsSt, vmTotal };

}  // namespace

// The IBGE code of a city of a state, on the screen's connection.
static QString codigoCidadeNFe(TZConnection* rede, const QString& uf, const QString& cidade) {
  const QString estado = CodigoEstadoIbge(uf.trimmed().toUpper());
  if (estado.isEmpty() || cidade.trimmed().isEmpty()) return {};
  return sql::Valor(rede,
                    QStringLiteral("select cidadecodigo from cidade where cidadecodigo like :estado and cidade=:cidade "
                                   "limit 0,1"),
                    {{QStringLiteral("estado"), QString(estado + u'%')}, {QStringLiteral("cidade"), cidade.trimmed()}});
}

void FluxoNFe::leEmitente(QStringList* e) {
  *e = sql::Linha(rede_,
                  QStringLiteral("select cnpj,fantasia,InscricaoEstadual,RazaoSocial,Cidade,SiglaEstado,Endereco,"
                                 "numero,complemento,bairro,cep,telefone,recno,serienotafiscal,SpedContadorCnpj,"
                                 "SpedContadorCpf from empresa where descricao=:empresa"),
                  {{QStringLiteral("empresa"), Empresa}});
  if (e->isEmpty()) return;
  // The company's logo for the DANFE, in the program folder.
  GravaLogoDanfe(rede_, Empresa);
  nfe_->SSL()->DescarregarCertificado();
  // The company's fiscal settings.
  const QStringList f = sql::Linha(
      rede_,
      QStringLiteral("select crt,nfeambiente,nfemotivocontingencia,date_format(nfedatahoracontingencia,'%d/%m/%Y "
                     "%H:%i:%s'),nfetipodanfe,nfeformaemissao from configfiscal where id_empresa=:empresa order by "
                     "recno limit 0,1"),
      {{QStringLiteral("empresa"), e->value(12)}});
  auto codigo = [&](int i, int padrao) {
    bool ok = false;
    const int v = f.value(i).trimmed().toInt(&ok);
    return ok ? v : padrao;
  };
  Estado.IdEmpresa = e->value(12);
  Estado.Crt = CrtDaEmpresa(f.value(0));
  Estado.Ambiente = codigo(1, configfiscal::AmbientePadrao().toInt());
  if (!f.isEmpty() && f.value(1).trimmed().isEmpty()) avisaAmbienteVazio();
  Doc.EdtMotivoContingencia = f.value(2);
  Doc.EdtDataHoraContingencia = f.value(3);
  Estado.TipoDanfe = codigo(4, 0);
  Estado.FormaEmissao = codigo(5, 0);
  Doc.edtEmitCNPJ = e->value(0).trimmed();
  Doc.edtEmitIE = InscricaoEmitente(e->value(2));
  Doc.edtEmitRazao = limpaNFe(e->value(3));
  Doc.edtEmitFantasia = limpaNFe(e->value(1));
  Doc.edtEmitCidade = limpaNFe(e->value(4));
  Doc.edtEmitUF = e->value(5).trimmed();
  Doc.edtEmitLogradouro = limpaNFe(e->value(6));
  Doc.edtEmitNumero = limpaNFe(e->value(7));
  Doc.edtEmitComp = limpaNFe(e->value(8));
  Doc.edtEmitBairro = limpaNFe(e->value(9));
  Doc.edtEmitCEP = e->value(10).trimmed();
  Doc.edtEmitFone = e->value(11).trimmed();
  Doc.edtEmitCodCidade = codigoCidadeNFe(rede_, Doc.edtEmitUF, e->value(4));
}

void FluxoNFe::avisaAmbienteVazio() {
  // A company carried from an older database with no NF-e environment: the one
  // it issues in is stored first, by one statement that takes only an empty
  // value, so the shop is told once, whichever workstation reads it first.
  TZQuery u(rede_);
  u.SQL.SetText(
      QStringLiteral("update configfiscal set nfeambiente=:ambiente where id_empresa=:empresa and "
                     "(nfeambiente is null or nfeambiente='')"));
  u.ParamByName(QStringLiteral("ambiente"))->SetAsString(QString::number(Estado.Ambiente));
  u.ParamByName(QStringLiteral("empresa"))->SetAsString(Estado.IdEmpresa);
  u.ExecSQL();
  if (u.RowsAffected() <= 0) return;
  Mensagem(Msg(Estado.Ambiente == 0
                   ? QStringLiteral(", a empresa %1 não tinha o ambiente da NF-e configurado: as NF-e serão emitidas "
                                    "em produção.")
                         .arg(Empresa)
                   : QStringLiteral(", a empresa %1 não tinha o ambiente da NF-e configurado: as NF-e serão emitidas "
                                    "em homologação, sem valor fiscal. Para emitir em produção, escolha Produção no "
                                    "ambiente da NF-e na configuração do certificado da empresa.")
                         .arg(Empresa)),
           QStringLiteral("Atenção"), QStringLiteral("OK"));
}

void FluxoNFe::leDestinatario(const QString& cliente) {
  const bool fornecedor = RecipienteFornecedor(Numero);
  // The party of the movement's company: a trade name another shop's customer
  // or supplier bears too (entered first) would put that party's CNPJ or CPF,
  // name and address on the note.
  const QStringList r = sql::Linha(
      rede_,
      QStringLiteral("select fantasia,nome,cgc,cpf,InscricaoEstadual,suframa,endereco,numero,bairro,cidade,uf,cep,"
                     "fonecomercial,pais,email,contribuinte,atividade,empresa,%2 from %1 where fantasia=:cliente")
              .arg(fornecedor ? QStringLiteral("fornec") : QStringLiteral("cliente"),
                   fornecedor ? QStringLiteral("''") : QStringLiteral("logradouro")) +
          EmpresaPrimeiroSql(),
      {{QStringLiteral("cliente"), cliente}, {QStringLiteral("empresa"), Empresa}});
  if (r.isEmpty()) return;
  DocumentoNFe& d = Doc;
  d.EdtClienteBase = ChaveDestinatario(r.value(0));
  d.EdtClienteFantasia = limpaNFe(r.value(0));
  d.EdtClienteRazaoSocial = limpaNFe(r.value(1));
  d.EdtClienteCnpj = r.value(2).trimmed();
  d.EdtClienteCpf = r.value(3).trimmed();
  d.EdtClienteInscricao = limpaNFe(r.value(4));
  d.EdtClienteSuframa = limpaNFe(r.value(5));
  d.EdtClienteEndereco = limpaNFe(nfcetela::LogradouroDestinatario(r.value(18), r.value(6)));
  d.EdtClienteNumero = limpaNFe(r.value(7));
  d.EdtClienteBairro = limpaNFe(r.value(8));
  d.EdtClienteCidade = limpaNFe(r.value(9));
  d.EdtClienteUf = r.value(10).trimmed();
  d.EdtClienteCep = r.value(11).trimmed();
  d.EdtClienteTelefone = limpaNFe(r.value(12));
  d.EdtClientePais = fornecedor ? MaiusculoSemAspas(limpaNFe(r.value(13))) : limpaNFe(r.value(13));
  d.EdtClienteEmail = r.value(14).trimmed();
  d.CkConsumidorFinal = r.value(15).trimmed() != u"T";
  d.Atividade = r.value(16);
  d.EdtClienteCodigoCidade = codigoCidadeNFe(rede_, d.EdtClienteUf, r.value(9));
  if (!fornecedor) d.EdtDestIdDest = IdDestino(d.EdtClienteUf, d.edtEmitUF);
  empresaDestinatario_ = r.value(17);
}

void FluxoNFe::leTotais(const QVariantList& valores) {
  const std::pair<int, QString DocumentoNFe::*> totais[] = {{vmBaseIcms, &DocumentoNFe::edtBaseCalcIcms},
                                                             {vmIcms, &DocumentoNFe::edtValoricms},
                                                             {vmBaseIcmsSt, &DocumentoNFe::EdtBaseCalcIcmsSt},
                                                             {vmIcmsSt, &DocumentoNFe::edtValoricmsSt},
                                                             {vmTotal, &DocumentoNFe::EdtTotalNota}};
  for (const auto& [coluna, campo] : totais)
    if (!valores.value(coluna).isNull()) Doc.*campo = dinheiroNFe(valores.value(coluna));
  Doc.EdtValorIPI = dinheiroNFe(
      nfce::NumeroSelect(rede_,
                         QString(QStringLiteral("select coalesce(sum(vlipi),0) from %1 where numero=:numero "
                                                "and tipo<>'R'") +
                                 nfce::ForaDaTroca() +
                                 QStringLiteral(" and (empresa=:empresa or empresa is null or "
                                                "empresa='')"))
                             .arg(tabelaItens()),
                         {{QStringLiteral("numero"), Numero}, {QStringLiteral("empresa"), Empresa}}));
}

void FluxoNFe::CalculaImpostos(double acrescimo, double importacao) {
  // An issued note's movement keeps the ICMS its note states.
  if (nfce::NotaEmitida(rede_, Empresa, Numero)) return;
  CalculaIcmsMovimento(sessao_.Config, tabelaItens(), Doc.EdtClienteBase, Empresa, Numero, acrescimo, importacao,
                       QString(), rede_);
}

FluxoNFe::Carga FluxoNFe::MostrarNotaFiscal(const QString& empresa, const QString& numero, const QString& cliente,
                                            const QString& ordem) {
  Carga c;
  // 1. The tax-burden table of the company's state.
  const QString uf = sql::Valor(rede_, QStringLiteral("select siglaestado from empresa where descricao=:empresa"),
                                {{QStringLiteral("empresa"), empresa}})
                         .trimmed()
                         .toUpper();
  if (!uf.isEmpty() && uf != EstadoIbptax.toUpper()) ImportaTabelaIBPTax(uf);
  // 2. The movement's table.
  Doc = DocumentoNFe();
  Estado.Modo.clear();
  MemoNfe.clear();
  CriarEnviarHabilitado = true;
  Empresa = empresa;
  Numero = numero;
  Doc.EdtArquivo = TabelaDoMovimento(numero);
  // 3. The movement's ICMS; the list on its company.
  const QVariantList ai = nfce::LinhaValores(
      rede_, QStringLiteral("select acrescimototal,importacao from %1 where empresa=:empresa and numero=:numero").arg(Doc.EdtArquivo),
      {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}});
  // A movement whose note is issued keeps the ICMS its note states (written
  // back when it was authorised): opened to print or look at it, the values
  // are not worked out again from the options and registers as they are now.
  if (!nfce::NotaEmitida(rede_, empresa, numero))
    CalculaIcmsMovimento(sessao_.Config, tabelaItens(), cliente, empresa, numero, ai.value(0).toDouble(),
                         ai.value(1).toDouble(), QString(), rede_);
  Filtro.Empresa = empresa;
  // 4. Transport quantity and weights of the items (removed rows left out); a
  // product without a stock row weighs its quantity. A line in a related unit
  // (a box of 12) is one volume a box and weighs the stocked units it holds.
  GaranteTransporte();
  double qtde = 0, bruto = 0, liquido = 0;
  for (const QVariantList& i : nfce::LinhasValores(
           rede_,
           QString(QStringLiteral("select i.qtde,e.peso,e.pesoliquido,e.recno,i.qtderelacionada from %1 i left "
                                  "join estoque e on "
                                  "e.empresa=i.empresa and e.codigo=i.codigo where i.numero=:numero and "
                                  "i.empresa=:empresa and i.tipo<>'R'") +
                   nfce::ForaDaTroca(QStringLiteral("i")))
               .arg(tabelaItens()),
           {{QStringLiteral("numero"), numero}, {QStringLiteral("empresa"), empresa}})) {
    const double q = i.value(0).toDouble();
    const double unidades = q * (i.value(4).toDouble() > 0 ? i.value(4).toDouble() : 1);
    qtde += q;
    if (i.value(3).isNull()) {
      bruto += unidades;
    } else {
      bruto += unidades * i.value(1).toDouble();
      liquido += unidades * i.value(2).toDouble();
    }
  }
  sql::Executa(local_,
               QStringLiteral("update %1 set transqtde=:qtde,transpesobruto=:bruto,TransPesoLiquido=:liquido")
                   .arg(TabelaTransporte()),
               {{QStringLiteral("qtde"), NumeroSql(TruncaCasas(qtde, 0))},
                {QStringLiteral("bruto"), NumeroSql(bruto)},
                {QStringLiteral("liquido"), NumeroSql(liquido)}});
  LeTransporte();
  // 5. The item order: a plain column name, else the code.
  Doc.EdtOrdem = kvschema::NomeSimples(ordem.trimmed()) ? ordem.trimmed() : QString();
  // 6. The movement row.
  const QStringList cab = sql::Linha(
      rede_,
      QStringLiteral("select recno,empresa,data,numero,natureza,nf,date_format(emissao,'%d/%m/%Y %H:%i:%s'),"
                     "observacao,acrescimototal,maquina,importacao,modelo,serie,vendedor,ValorBCIcms,ValorIcms,"
                     "ValorBCIcmsST,ValorIcmsST,total,cnf from %1 where numero=:numero and empresa=:empresa")
          .arg(Doc.EdtArquivo),
      {{QStringLiteral("numero"), numero}, {QStringLiteral("empresa"), empresa}});
  if (cab.isEmpty()) {
    c.Fechar = true;
    return c;
  }
  Doc.Modelo = cab.value(cmModelo).trimmed();
  Doc.Vendedor = cab.value(cmVendedor).trimmed();
  // 7. Dates.
  const QString emissao = cab.value(cmEmissao).trimmed();
  const MomentoServidor agora = AgoraServidor(rede_);
  Doc.EdtDataEmissao = emissao.isEmpty() ? agora.DataHoraTexto : emissao;
  Doc.EdtDataSaida = emissao.isEmpty() ? agora.DataTexto : emissao.section(u' ', 0, 0);
  // 8. Observation.
  if (ConfigRedeAtiva(QStringLiteral("nfeexibirvendedorobs"), QString(), rede_))
    // The seller of the movement's company: a name another shop's seller bears
    // too (entered first) would show that seller's phone.
    Doc.MemoObservacao << QStringLiteral("Vendedor:") + cab.value(cmVendedor) + QStringLiteral(" Tel:") +
                              sql::Valor(rede_,
                                         QStringLiteral("select fonecomercial from vendedor where nome=:nome") +
                                             EmpresaPrimeiroSql(),
                                         {{QStringLiteral("nome"), cab.value(cmVendedor)},
                                          {QStringLiteral("empresa"), empresa}});
  if (!cab.value(cmObservacao).trimmed().isEmpty()) Doc.MemoObservacao << cab.value(cmObservacao);
  // 9. Amounts and numbers; the access key's random code until a note exists.
  const QVariantList valores = nfce::LinhaValores(
      rede_,
      QStringLiteral("select acrescimototal,importacao,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,total from %1 "
                     "where numero=:numero and empresa=:empresa")
          .arg(Doc.EdtArquivo),
      {{QStringLiteral("numero"), numero}, {QStringLiteral("empresa"), empresa}});
  Doc.EdtAcrescimoTotal = dinheiroNFe(valores.value(vmAcrescimo));
  Doc.EdtImportacao = dinheiroNFe(valores.value(vmImportacao));
  Doc.EdtNumeroNF = cab.value(cmNf);
  const qint64 cnf = cab.value(cmCnf).trimmed().toLongLong();
  Doc.Edt_Cnf = QString::number(CodigoNumericoDaNota(cnf, InteiroDoTexto(Doc.EdtNumeroNF).value_or(0)));
  Doc.EdtCfop = cab.value(cmNatureza);
  Doc.EdtNumeroDocumento = cab.value(cmNumero);
  Doc.EdtMaquina = cab.value(cmMaquina);
  Doc.EdtEmpresa = cab.value(cmEmpresa);
  Doc.EdtRecno = cab.value(cmRecno);
  // 10. Totals.
  leTotais(valores);
  Doc.EdtValorImportacao = Doc.EdtImportacao;
  // 11. The import page.
  Doc.ImportacaoVisivel = MovimentoDeImportacao(numero);
  if (Doc.ImportacaoVisivel) {
    Doc.EdtDeclaUF = QStringLiteral("BA");
    Doc.EdtDeclaLocal = QStringLiteral("SALVADOR");
    Doc.ItensImportacao = sql::Linhas(
        rede_,
        QString(QStringLiteral("select codigofornecedor,descricao,vldesconto from %1 where numero=:numero and "
                               "empresa=:empresa and tipo<>'R'") +
                nfce::ForaDaTroca() + QStringLiteral(" order by %2,recno"))
            .arg(tabelaItens(), Doc.EdtOrdem.isEmpty() ? QStringLiteral("codigo") : Doc.EdtOrdem),
        {{QStringLiteral("numero"), numero}, {QStringLiteral("empresa"), empresa}});
  }
  // 12. Issuer (and the company's fiscal settings).
  QStringList e;
  leEmitente(&e);
  // 13. Recipient.
  empresaDestinatario_.clear();
  leDestinatario(cliente);
  // 15. Freight of the items.
  const double frete = nfce::NumeroSelect(
      rede_,
      QString(QStringLiteral("select coalesce(sum(valorfrete),0) from %1 where numero=:numero and empresa=:empresa and "
                             "tipo<>'R'") +
              nfce::ForaDaTroca())
          .arg(tabelaItens()),
      {{QStringLiteral("numero"), numero}, {QStringLiteral("empresa"), empresa}});
  Doc.EdtFreteValor = FormatFloat(QStringLiteral("#,##0.00"), frete);
  Doc.FreteDosItens = frete > 0;
  // 16. Export fields.
  Doc.ExportacaoVisivel = Doc.EdtCfop.startsWith(u'7');
  // 17. A note stored for the movement under another model.
  const QString xmlGuardado =
      sql::Valor(rede_, QStringLiteral("select xmlx from danfe where empresa=:empresa and numero=:numero order by recno "
                                       "limit 0,1"),
                 {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}});
  const bool temNota = !sql::Valor(rede_, QStringLiteral("select recno from danfe where empresa=:empresa and "
                                                         "numero=:numero limit 0,1"),
                                   {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}})
                            .isEmpty();
  if (temNota) {
    QString modelo;
    nfcetela::ExtractBetweenTags(xmlGuardado, QStringLiteral("<mod>"), QStringLiteral("</mod>"), modelo);
    if (modelo.trimmed() != u"55") {
      Mensagem(Msg(QStringLiteral(", impossivél gerar a NFe modelo 55 pois este movimento está associado ao xml de "
                                  "modelo ") +
                   modelo + QStringLiteral(", impossivél gerar a nota!")),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      CriarEnviarHabilitado = false;
      return c;
    }
  }
  // 18. The movement's model (another model is told, and the preparation goes on
  // so that its register checks are those of its model) and series.
  bool pronta = true;
  if (!Doc.Modelo.isEmpty() && Doc.Modelo != u"55") {
    Mensagem(Msg(QStringLiteral(", para esta opção somente será possível gerar notas de modelo 55, volte ao movimento e "
                                "verifique!")),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    pronta = false;
  } else if (cab.value(cmSerie).trimmed().isEmpty()) {
    const QString serie = e.value(13).trimmed();
    if (!serie.isEmpty()) {
      // Only while the movement still has none: a series another workstation
      // gave it since the read above is kept.
      sql::Executa(rede_,
                   QStringLiteral("update %1 set serie=:serie where recno=:recno and (serie is null or trim(serie)='')")
                       .arg(Doc.EdtArquivo),
                   {{QStringLiteral("serie"), serie}, {QStringLiteral("recno"), Doc.EdtRecno}});
    } else {
      Mensagem(Msg(QStringLiteral(", é necessário definir na configuração de empresa a série da nota para que seja "
                                  "preenchido automaticamente, caso isso não seja feito a mensagem continuará "
                                  "aparecendo. Ou defina a série antes de gerar a nota!")),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
      pronta = false;
    }
  }
  // 19. The register checks; a missing city code is looked up by the CEP first.
  if (!Doc.EdtClienteCep.trimmed().isEmpty() && Doc.EdtClienteCodigoCidade.trimmed().isEmpty()) {
    const int cidade = ConsultaCepCidade(rede_, Doc.EdtClienteCep);
    if (cidade > 0) Doc.EdtClienteCodigoCidade = QString::number(cidade);
  }
  if (!Doc.edtEmitCEP.trimmed().isEmpty() && Doc.edtEmitCodCidade.trimmed().isEmpty()) {
    const int cidade = ConsultaCepCidade(rede_, Doc.edtEmitCEP);
    if (cidade > 0) Doc.edtEmitCodCidade = QString::number(cidade);
  }
  const CadastroNFe emitente{Doc.edtEmitCNPJ,   QString(),          Doc.edtEmitRazao,  Doc.edtEmitFantasia,
                             Doc.edtEmitLogradouro, Doc.edtEmitNumero, Doc.edtEmitBairro, Doc.edtEmitCidade,
                             Doc.edtEmitUF,     Doc.edtEmitCEP,     Doc.edtEmitFone,   Doc.edtEmitCodCidade};
  const CadastroNFe destinatario{Doc.EdtClienteCnpj,     Doc.EdtClienteCpf,      Doc.EdtClienteRazaoSocial,
                                 Doc.EdtClienteFantasia, Doc.EdtClienteEndereco, Doc.EdtClienteNumero,
                                 Doc.EdtClienteBairro,   Doc.EdtClienteCidade,   Doc.EdtClienteUf,
                                 Doc.EdtClienteCep,      Doc.EdtClienteTelefone, Doc.EdtClienteCodigoCidade};
  const QList<Checagem> checagens = ChecaCadastros(emitente, destinatario, Doc.Modelo == u"65");
  for (const Checagem& k : checagens) {
    MemoNfe << k.Linha;
    if (k.Bloqueia) pronta = false;
  }
  // 20. What is missing, and the register offered: once for the note being
  // issued. A reload of the movement (cancelling, voiding, printing, sending)
  // and a movement whose note the authority already holds do not tell again,
  // unless a finding keeps the screen from opening.
  const QString chaveAviso = empresa + u'\n' + numero;
  const bool bloqueia = std::any_of(checagens.begin(), checagens.end(), [](const Checagem& k) { return k.Bloqueia; });
  const bool notaEmitida =
      temNota && !sql::Valor(rede_, QStringLiteral("select recno from danfe where empresa=:empresa and numero=:numero "
                                                   "and autorizacao in ('Autorizado','Cancelada','Denegada') limit 0,1"),
                             {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}})
                      .isEmpty();
  const bool avisa = !checagens.isEmpty() && CadastroAvisado != chaveAviso &&
                     (bloqueia || (!recarregando_ && !notaEmitida));
  if (avisa) {
    CadastroAvisado = chaveAviso;
    Mensagem(Msg(MensagemChecagens(checagens)), QStringLiteral("Atenção"), QStringLiteral("OK"));
    const QString linhas = MemoNfe.join(u'\n');
    if (linhas.contains(QStringLiteral("destinatário"))) {
      if (Mensagem(Msg(QStringLiteral(", foi encontrado problemas no cadastro do destinatário, deseja abrir o cadastro "
                                      "para realizar as devidas alterações ?")),
                   QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM") {
        if (ContaClienteNFe()) ContaClienteNFe()(cliente, empresaDestinatario_.isEmpty() ? empresa : empresaDestinatario_);
        Mensagem(Msg(QStringLiteral(", é necessário fechar a tela da nota e logo após volte a abrir!")),
                 QStringLiteral("Atenção"), QStringLiteral("OK"));
        c.Fechar = true;
        return c;
      }
    } else if (linhas.contains(QLatin1String("EMITENTE")) &&
               TemDireito(sessao_, QStringLiteral("EmpresaVer"))) {
      if (Mensagem(Msg(QStringLiteral(", foi encontrado problemas no cadastro do emitente[") + empresa +
                       QStringLiteral("], deseja abrir o cadastro para realizar as devidas alterações ?")),
                   QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM") {
        if (CadastroEmpresaNFe()) CadastroEmpresaNFe()();
        c.Fechar = true;
        return c;
      }
    }
  }
  // 21. The accountant may download the note's XML.
  const QString contador = SoNumeros(PrimeiroPreenchido(SoNumeros(e.value(14)), SoNumeros(e.value(15))));
  if (!contador.isEmpty()) Doc.LboxCpjCnpjAutXml = QStringList{contador};
  for (const QString& l : LeitoresXmlGuardados(empresa))
    if (!Doc.LboxCpjCnpjAutXml.contains(l) && Doc.LboxCpjCnpjAutXml.size() < 10) Doc.LboxCpjCnpjAutXml << l;
  // 22. The time of leaving, and the ICMS again with the recipient's key.
  Doc.EdtHoraSaida = Doc.EdtDataEmissao.section(u' ', 1, 1);
  CalculaImpostos(valores.value(vmAcrescimo).toDouble(), valores.value(vmImportacao).toDouble());
  // 23. The movement's notes.
  if (!numero.isEmpty()) Filtro.Status.clear();
  ListaDocumento();
  // 24. The code and number of a note already issued go back to the movement.
  if (Lista.Quantidade() > 0) {
    // A stored XML the component cannot read leaves the movement's values.
    try {
      CarregarXmlNota(Lista.Xml(0));
    } catch (const std::exception&) {
      nfe_->NotasFiscais().Clear();
    }
    if (nfe_->NotasFiscais().Count() > 0) {
      const TNFe& n = nfe_->NotasFiscais().GetItem(0)->NFe;
      if (n.ide.cNF > 0 && n.ide.cNF != Doc.Edt_Cnf.toLongLong()) {
        Doc.Edt_Cnf = QString::number(n.ide.cNF);
        sql::Executa(rede_, QStringLiteral("update %1 set cnf=:cnf where recno=:recno").arg(Doc.EdtArquivo),
                     {{QStringLiteral("cnf"), Doc.Edt_Cnf}, {QStringLiteral("recno"), Doc.EdtRecno}});
      }
      if (n.ide.nNF > 0 && n.ide.nNF != Doc.EdtNumeroNF.trimmed().toLongLong()) {
        Doc.EdtNumeroNF = nfcetela::NumeroNotaMovimento(n.ide.nNF);
        sql::Executa(rede_, QStringLiteral("update %1 set nf=:nf where recno=:recno").arg(Doc.EdtArquivo),
                     {{QStringLiteral("nf"), Doc.EdtNumeroNF}, {QStringLiteral("recno"), Doc.EdtRecno}});
      }
    }
    nfe_->NotasFiscais().Clear();
  }
  c.Pronta = pronta;
  return c;
}

QString FluxoNFe::CrtDaEmpresa(const QString& Guardado) const {
  // What the certificate window shows while nothing is saved is what the note takes.
  return configfiscal::CrtDaEmpresa(Guardado,
                                    ConfigRedeAtiva(QStringLiteral("empresasimplesnacional"), Empresa, rede_));
}

void FluxoNFe::ReleCrt() {
  if (Estado.IdEmpresa.trimmed().isEmpty()) return;
  Estado.Crt = CrtDaEmpresa(sql::Valor(
      rede_, QStringLiteral("select crt from configfiscal where id_empresa=:empresa order by recno limit 0,1"),
      {{QStringLiteral("empresa"), Estado.IdEmpresa}}));
}

bool FluxoNFe::CarregarNotaSelecionada() {
  const int i = Lista.Atual;
  if (i < 0 || i >= Lista.Quantidade()) return false;
  const LinhaRegistro l = Lista.Linha(i);
  MemoNfe.clear();
  const QString ordem = Doc.EdtOrdem;
  // What the user chose on the pages and the movement does not hold stays over
  // a reload of the same note: the readers listed, the purpose, its freight.
  const bool mesma = l.Empresa == Empresa && l.Numero == Numero;
  const QStringList leitores = Doc.LboxCpjCnpjAutXml;
  const FinalidadeNFe finalidade = Doc.Finalidade;
  const QString freteComplementar = Doc.EdtFreteValorComplementar;
  recarregando_ = true;
  const auto fimRecarga = qScopeGuard([this] { recarregando_ = false; });
  const Carga c = MostrarNotaFiscal(l.Empresa, l.Numero, l.Cliente, ordem);
  if (mesma) {
    for (const QString& x : leitores)
      if (!Doc.LboxCpjCnpjAutXml.contains(x) && Doc.LboxCpjCnpjAutXml.size() < 10) Doc.LboxCpjCnpjAutXml << x;
    Doc.Finalidade = finalidade;
    Doc.EdtFreteValorComplementar = freteComplementar;
  }
  return !c.Fechar;
}

}  // namespace nfetela
