#!/usr/bin/env python3
"""The reference of BicBanco's Bradesco slips (237): the printed own number with its
modulo-11 digit of weights 2 to 7 ("P" for a remainder of 1), the remittance's digit
of weights 2 to 9, the barcode's free field, the CNAB 400 remittance (records "1" and
"2" for every slip) field by field, and CNAB 400 returns in the standard layout with
every occurrence code of the bank and one it does not list. Subcommands as
ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cents, principal, saida_boleto, seq
from ref_hsbc import DESCRICOES as DESCRICOES_HSBC, MOTIVOS as MOTIVOS_HSBC, RESPOSTA19

# ---------------------------------------------------------------- codes

TIPOS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 6: "toRetornoLiquidado",
         9: "toRetornoBaixadoViaArquivo", 10: "toRetornoBaixadoInstAgencia", 11: "toRetornoTituloEmSer",
         12: "toRetornoAbatimentoConcedido", 13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado",
         15: "toRetornoLiquidadoEmCartorio", 16: "toRetornoTituloPagoEmCheque",
         17: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 18: "toRetornoAcertoDepositaria",
         19: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoRecebimentoInstrucaoSustarProtesto",
         21: "toRetornoAcertoControleParticipante", 22: "toRetornoTituloPagamentoCancelado",
         23: "toRetornoEncaminhadoACartorio", 24: "toRetornoEntradaRejeitaCEPIrregular", 27: "toRetornoBaixaRejeitada",
         28: "toRetornoDebitoTarifas", 29: "toRetornoOcorrenciasDoSacado", 30: "toRetornoAlteracaoOutrosDadosRejeitada",
         32: "toRetornoComandoRecusado", 33: "toRetornoRecebimentoInstrucaoAlterarDados",
         34: "toRetornoRetiradoDeCartorio", 35: "toRetornoDesagendamentoDebitoAutomatico",
         99: "toRetornoRegistroRecusado"}
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {c: t for c, t in DESCRICOES_HSBC.items() if c in TIPOS}
DESCRICOES[33] = "33-Confirmação Pedido Alteração Outros Dados"
DESCRICOES[34] = "34-Retirado de Cartório e Manutenção Carteira"
PAGAMENTOS = {6, 15, 16, 17}


def descricao_lida(cod):
    if cod in TIPOS and cod != 99 and cod in DESCRICOES:
        return DESCRICOES[cod]
    return z(cod, 2) + " - Ocorrência sem descrição"


def motivo_bic(tipo, m):
    return MOTIVOS_HSBC.get((tipo, m), "%02d - Outros Motivos" % m)


# ---------------------------------------------------------------- slips

def cedente3(ced):
    return z(int(ced["codigo"]), 3)


def dv_impresso(ced, t):
    resto = calc(z(int(t["carteira"]), 2) + ced["modalidade"][1:3] + cedente3(ced) + z(seq(t), 6), 2, 7, 0, 0)[1]
    return "P" if resto == 1 else "0" if resto == 0 else str(11 - resto)


def dv_remessa(ced, t):
    resto = calc(ced["modalidade"] + z(seq(t), 6), 2, 9, 0, 0)[1]
    return "1" if resto == 0 else "0" if resto == 1 else str(11 - resto)


def boleto_bic(ced, t):
    carteira = z(int(t["carteira"]), 2)
    nn = z(seq(t), 6)
    livre = (z(int(digitos(ced["agencia"])), 4) + carteira + ced["modalidade"][1:3] + cedente3(ced) + nn +
             z(int(digitos(ced["conta"])), 7) + "0")
    corpo = "237" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    dv = dv_impresso(ced, t)
    return saida_boleto(barras_de(corpo), dv, carteira + "/" + ced["modalidade"][1:3] + cedente3(ced) + nn + "-" + dv)


# ---------------------------------------------------------------- remittance, transcribed

ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "ND": "11", "DS": "12"}


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    transmissao = z(int(ced["codigo_transmissao"]), 10)
    recs = [[(1, 11, "01REMESSA02"), (12, 26, a("COBRANCA", 15)), (27, 36, transmissao), (37, 43, " " * 7),
             (44, 46, z(int(ced["modalidade"]), 3)), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "320"),
             (80, 94, a("BICBANCO", 15)), (95, 100, data(agora, "ddmmyy")), (101, 105, "01600"), (106, 108, "BPI"),
             (109, 115, z(d["remessa"], 7)), (116, 394, " " * 279), (395, 400, "000001")]]
    tipo = "01" if len(digitos(ced["cnpjcpf"])) == 11 else "02"
    for t in d["titulos"]:
        s, av = t["sacado"], t["sacado"].get("avalista") or {}
        nn = z(seq(t), 6)
        nosso = a(nn + dv_remessa(ced, t), 7)
        inicio = [(2, 3, tipo), (4, 18, z(digitos(ced["cnpjcpf"]), 15)), (19, 28, transmissao), (29, 62, " " * 34),
                  (63, 63, "0"), (64, 70, nosso), (71, 107, " " * 37)]
        mov = t.get("movimento", "01")
        protesto = bool(t.get("data_protesto")) and t["data_protesto"] > t["vencimento"]
        if protesto:
            inst = "0700"
        elif mov == "31":
            inst = "9999"
        else:
            inst = z(int(t.get("instrucao1") or 0), 2) + z(int(t.get("instrucao2") or 0), 2)
        dias = (datetime.date.fromisoformat(t["data_protesto"]) - datetime.date.fromisoformat(t["vencimento"])).days \
            if protesto else 0
        dd = data(t["data_desconto"], "ddmmyy") if (t.get("data_desconto") or "") >= "2000-01-01" else "000000"
        esp = (t.get("especie") or "DM").strip()
        amanha = (datetime.date.fromisoformat(t["vencimento"]) + datetime.timedelta(days=1)).isoformat()
        from decimal import Decimal, ROUND_HALF_UP
        multa = int((Decimal(t.get("multa") or "0") * 100).quantize(Decimal(1), rounding=ROUND_HALF_UP))
        recs.append([(1, 1, "1")] + inicio + [
            (108, 108, "4"), (109, 110, mov), (111, 120, maiusculas(a(t.get("seu_numero"), 10))),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "320"),
            (143, 147, "00900"), (148, 149, maiusculas(ESPECIES.get(esp) or a(esp, 2))), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, inst),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, dd), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 205, z(cents(t, "iof"), 13)), (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 235, z(digitos(s.get("cnpjcpf")) or 0, 15)), (236, 275, maiusculas(a(s["nome"], 40))),
            (276, 315, maiusculas(a(s.get("logradouro", "") + s.get("numero", ""), 40))),
            (316, 327, maiusculas(a(s.get("bairro"), 12))), (328, 335, z(digitos(s.get("cep")) or 0, 8)),
            (336, 350, maiusculas(a(s.get("cidade"), 15))), (351, 352, maiusculas(a(s.get("uf"), 2))),
            (353, 353, "2" if multa else "3"), (354, 359, data(amanha, "ddmmyy")), (360, 372, z(multa, 13)),
            (373, 391, " " * 19), (392, 393, z(dias, 2) if protesto else "  "), (394, 394, "9"),
            (395, 400, z(len(recs) + 1, 6))])
        doc_av = digitos(av.get("cnpjcpf"))
        kind = "  " if not (av.get("nome") or "").strip() else ("02" if len(doc_av) == 14 else "01")
        recs.append([(1, 1, "2")] + inicio + [
            (108, 147, maiusculas(a(s["nome"], 40))), (148, 149, kind), (150, 164, z(doc_av or 0, 15)),
            (165, 394, " " * 230), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- returns (the standard reader's layout)

MOTIVOS_FIXTURE = {2: [0, 48], 3: [7], 6: [15], 9: [10], 27: [77], 28: [3, 5], 29: [78]}


def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj, ag, ct = digitos(ced["cnpjcpf"]), z(int(digitos(ced["agencia"])), 4), z(int(digitos(ced["conta"])), 7)
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(int(ced["codigo"]), 20)),
                     (47, 76, a(ced["nome"], 30)), (77, 79, "237"), (80, 94, a("BRADESCO", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8), (109, 113, z(d["arquivo"], 5)),
                     (114, 394, " " * 281), (395, 400, "000001")], 400)]
    esperado = []
    for i, cod in enumerate(sorted(TIPOS) + [77]):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        tipo = TIPOS.get(cod, OUTRAS)
        cinco = MOTIVOS_FIXTURE.get(cod, []) + [0] * (5 - len(MOTIVOS_FIXTURE.get(cod, [])))
        mot_cod, mot_txt = [], []
        if cod == 19:
            mot_cod, mot_txt = [RESPOSTA19], ["A - Aceito"]
        else:
            for k, m in enumerate(cinco):
                if k == 0 and m == 0:
                    mot_cod.append("00")
                    mot_txt.append(motivo_bic(tipo, 0) if cod in (2, 6, 9, 10, 15, 17) else "Sem Motivo")
                elif m:
                    mot_cod.append(z(m, 2))
                    mot_txt.append(motivo_bic(tipo, m))
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 21, " " * 4), (22, 24, "009"), (25, 25, " "),
            (26, 29, ag), (30, 36, ct), (37, 37, ced["conta_digito"]), (38, 62, a("SN%d" % i, 25)),
            (63, 70, " " * 8), (71, 76, z(s, 6)), (77, 108, " " * 32), (109, 110, z(cod, 2)),
            (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
            (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 168, "237"), (169, 172, "0123"),
            (173, 175, " " * 3), (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, " " * 13),
            (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)),
            (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)), (293, 294, "  "),
            (295, 295, RESPOSTA19 if cod == 19 else " "),
            (296, 301, hoje.strftime("%d%m%y") if pago else "000000"), (302, 318, " " * 17),
            (319, 328, "".join(z(m, 2) for m in cinco)), (329, 394, " " * 66), (395, 400, z(len(linhas) + 1, 6))],
            400))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida(cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + "2" + "01" + "237" + " " * 387 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_bic(ced, t), lambda layout, d: registros_400(d), retorno)
